/*
 * Draws the launch-program dialog in each button state and records it in the skin descriptions.
 * DrawLaunchDialog layers the frame, the headings and note, the two inset fields, the choose and
 * clear buttons with their glyphs, and then Cancel and OK, all at the launch_layout rectangles.
 * WriteLaunchArt saves one such picture per state under "Skins" and lists each one in the skins
 * description. It then adds the control layouts and captions through AddSection and writes the
 * program icons.
 */
#include "tools/skingen/LaunchArt.h"

#include "platform/base/Format.h"
#include "platform/base/Path.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/PictureLoading.h"
#include "tools/skingen/ButtonArt.h"
#include "tools/skingen/DescriptionFile.h"
#include "tools/skingen/IconGlyphs.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/ProgramIcons.h"
#include "tools/skingen/Shapes.h"
#include "tools/skingen/TextWrap.h"

#include <tuple>

namespace skingen {
namespace {

using platform::Bitmap;
using platform::Rect;
using platform::path::join;
using namespace launch_layout;

// Every skins, buttons and strings entry written in this file goes under this one section name.
constexpr std::u16string_view kSection = u"LAUNCH_DLG";

// An inset field whose outline lights up under the pointer and when pressed.
void DrawField(Bitmap& dialog, const Rect& rect, ArtState state) {
    fill_round_rect(dialog, rect, 6, palette::kSurfaceDown);
    // The disabled state falls through to the plain outline, just as normal does.
    const platform::Color outline = state == ArtState::over   ? palette::kAccentHover
                                    : state == ArtState::down ? palette::kAccent
                                                              : palette::kOutline;
    stroke_round_rect(dialog, rect, 6, 1, outline);
}

// A folder: choose the program.
void DrawFolderGlyph(Bitmap& dialog, const Rect& rect) {
    const int cx = rect.left + rect.width() / 2;
    const int cy = rect.top + rect.height() / 2;
    fill_round_rect(dialog, {cx - 10, cy - 8, cx - 1, cy - 3}, 2, palette::kText);
    fill_round_rect(dialog, {cx - 10, cy - 5, cx + 10, cy + 8}, 2, palette::kText);
}

// Two 2.5-pixel strokes cross at the rectangle's centre, each reaching 6 pixels out from it in
// both directions.
void DrawClearGlyph(Bitmap& dialog, const Rect& rect) {
    const double cx = rect.left + rect.width() / 2.0;
    const double cy = rect.top + rect.height() / 2.0;
    glyph::Line(dialog, cx - 6, cy - 6, cx + 6, cy + 6, 2.5, palette::kText);
    glyph::Line(dialog, cx + 6, cy - 6, cx - 6, cy + 6, 2.5, palette::kText);
}

// The headings, the note and the title-bar badge take no state, so every state picture gets them
// unchanged.
void DrawTexts(Bitmap& dialog) {
    platform::Canvas canvas(dialog);
    const auto heading = palette::font(12, 700);
    canvas.draw_text(u"PROGRAM", Rect::from_xywh(20, 50, 300, 18), heading, palette::kMutedText);
    canvas.draw_text(u"PICTURE (OPTIONAL)", Rect::from_xywh(20, 122, 300, 18), heading,
                     palette::kMutedText);
    draw_note(dialog,
              u"A program, or a desktop shortcut, that the key starts. Click the picture well to "
              u"give the key a picture of its own (BMP, JPEG or PNG).",
              Rect::from_xywh(94, 146, 408, 60));
    // A small tile with a right-pointing arrow sits at the left of the title bar, ahead of kTitle,
    // which starts at x 60.
    fill_round_rect(dialog, {16, 9, 44, 29}, 4, palette::kSurface);
    glyph::Arrow(dialog, 31, 19, 12, glyph::Direction::right, palette::kAccentHover);
}

// Builds one buttons-description value from the label, left, top, width, height and tooltip,
// followed by FALSE. kChoose, made from x 424, y 72, width 36 and height 34, gives
// "BUTTON_EXEOPENPATH,424,72,36,34,Choose a program,FALSE". An empty tip leaves two commas side by
// side.
std::u16string Layout(std::u16string_view label, const Rect& r, std::u16string_view tip) {
    return platform::format(u"%s,%d,%d,%d,%d,%s,FALSE", label, r.left, r.top, r.width(), r.height(),
                            tip);
}

// Only the title, Cancel and OK get caption strings; the other controls carry their text, if they
// have any, as the tooltip in the layout line.
void AddSection(DescriptionFile& buttons, DescriptionFile& strings) {
    const std::tuple<std::u16string_view, Rect, std::u16string_view> controls[] = {
        {u"TEXT_TITLE", kTitle, u""},
        {u"BUTTON_EXEPATH", kPath, u""},
        {u"BUTTON_EXEOPENPATH", kChoose, u"Choose a program"},
        {u"BUTTON_EXEDELETEPATH", kClear, u"Clear"},
        {u"BUTTON_CHANGEICON", kPicture, u"Choose a picture"},
        {u"BUTTON_CANCEL", kCancel, u""},
        {u"BUTTON_OK", kOk, u""},
    };
    for (const auto& [item, rect, tip] : controls) {
        buttons.add(kSection, item, Layout(item, rect, tip));
    }
    strings.add(kSection, u"TEXT_TITLE", u"Start a program");
    strings.add(kSection, u"BUTTON_CANCEL", u"Cancel");
    strings.add(kSection, u"BUTTON_OK", u"OK");
}

} // namespace

Bitmap DrawLaunchDialog(ArtState state) {
    Bitmap dialog(kSize);
    draw_dialog_frame(dialog, kTitleBarHeight);
    DrawTexts(dialog);
    DrawField(dialog, kPath, state);
    DrawField(dialog, kPicture, state);
    // Choose and Clear use the secondary look with the real state, so in the disabled picture they
    // are drawn disabled along with OK.
    for (const Rect& rect : {kChoose, kClear}) {
        draw_button(dialog, rect, ButtonRole::secondary, state);
    }
    DrawFolderGlyph(dialog, kChoose);
    DrawClearGlyph(dialog, kClear);
    // Cancel alone is drawn as normal in the disabled picture.
    draw_button(dialog, kCancel, ButtonRole::secondary,
                state == ArtState::disabled ? ArtState::normal : state);
    draw_button(dialog, kOk, ButtonRole::primary, state);
    return dialog;
}

bool WriteLaunchArt(std::u16string_view plugin_folder, DescriptionFile& skins,
                    DescriptionFile& buttons, DescriptionFile& strings) {
    const std::u16string folder = join(plugin_folder, u"Skins");
    // A failed folder creation is recorded in ok, but the saves below are still attempted.
    bool ok = platform::path::create_folders(folder);
    const std::pair<ArtState, std::u16string_view> states[] = {{ArtState::normal, u"NORMAL"},
                                                               {ArtState::over, u"OVER"},
                                                               {ArtState::down, u"DOWN"},
                                                               {ArtState::disabled, u"DISABLE"}};
    for (const auto& [state, suffix] : states) {
        const std::u16string name = platform::format(u"launch_%s.png", suffix);
        // The save sits before && ok so that it runs even after an earlier failure: a failed OVER
        // save still leaves DOWN and DISABLE attempted.
        ok = platform::save_png(DrawLaunchDialog(state), join(folder, name)) && ok;
        // The skin entry is added whether or not the save succeeded. The keys are MAIN_NORMAL,
        // MAIN_OVER, MAIN_DOWN and MAIN_DISABLE, each naming its launch_*.png file.
        skins.add(kSection, platform::format(u"MAIN_%s", suffix), name);
    }
    AddSection(buttons, strings);
    // The icons are always attempted, after the descriptions. The result is false if the folder,
    // any picture or the icons failed.
    return WriteProgramIcons(join(folder, u"res_region")) && ok;
}

} // namespace skingen
