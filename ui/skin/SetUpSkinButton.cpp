/*
 * Builds skinned buttons from layout items. LookupButtonLayout picks the skin set's layout
 * document, or the module's default button document when the skin set names none. SetUpSkinButton
 * creates the window at the layout rectangle, cuts its faces from the skin set's pictures and
 * applies toggle mode, tool tip, caption, alignment and font height.
 */
#include "ui/skin/SetUpSkinButton.h"

#include "ui/skin/BitmapBtn.h"
#include "ui/skin/ButtonLayout.h"
#include "ui/skin/UiModule.h"
#include "ui/xml/XmlDocument.h"

ButtonLayout LookupButtonLayout(const platform::Window& parent, const SkinSet& skins,
                                std::u16string_view section, std::u16string_view item) {
    CXmlDocument* document = skins.layout ? skins.layout : ModuleOf(parent).skin.buttons;
    // With no document at all, the layout is parsed from empty text.
    return ParseButtonLayout(document ? LookupText(*document, section, item) : std::u16string());
}

bool SetUpSkinButton(CBitmapBtn& button, std::u16string_view section, std::u16string_view item,
                     platform::Window& parent, bool has_caption, int alignment, int margin,
                     int font_height, const SkinSet& skins, int id) {
    const ButtonLayout layout = LookupButtonLayout(parent, skins, section, item);
    // The offset moves the window: a layout at (10, 20) with offsets 5 and 0 places the button at
    // (15, 20). CutFaces applies the same offset to the picture source.
    const platform::Rect place = layout.rect.translated(skins.x_offset, skins.y_offset);
    if (!button.Create(parent, place, id)) {
        return false;
    }
    button.SetFaces(CutFaces(skins, layout.rect));
    button.SetToggle(layout.toggle);
    button.SetToolTipText(layout.tip);
    if (has_caption) {
        button.SetCaption(ModuleOf(parent).strings.Lookup(section, item));
        button.SetMargin(margin);
    }
    // The alignment is set even when the button has no caption.
    button.Caption().alignment = alignment;
    if (font_height != -1) {
        button.Caption().font.height = font_height;
    }
    return true;
}
