#pragma once

#include "platform/gfx/Bitmap.h"
#include "ui/xml/XmlDocument.h"

#include <optional>
#include <string>
#include <string_view>

class UiModule;

// The hub's own description files ("FrameSkins.xml", "FrameButtons.xml", the strings file) and
// the pictures of its window, all read from the hub program's folder.
class CHubSkin {
public:
    // Loads the documents from folder and the window's pictures from its "skins/" folder.
    // Missing files leave documents or pictures empty.
    void Load(std::u16string_view folder);
    // Points the module's documents at the hub's: its strings, its button descriptions and the
    // warning dialog's pictures under "FrameSkins/Warn/" beside the hub.
    void FillModule(UiModule& module);

    const platform::Bitmap& Mask() const { return mask_; }
    // The surface picture, read on first use: a page that covers the window never needs it.
    const platform::Bitmap& Background();
    // The surface with its close button under the pointer and pressed, read on first use.
    const platform::Bitmap& BackgroundOver();
    const platform::Bitmap& BackgroundDown();
    // Where the surface's controls sit ("FrameButtons.xml").
    CXmlDocument& Buttons() { return buttons_; }
    const platform::Bitmap& Icon() const { return icon_; }
    bool DebugMode() const { return debug_; }
    // The device whose plug-in is taken from the hub's own folder in debug mode.
    const std::u16string& DebugName() const { return debug_name_; }

private:
    void LoadPictures();
    std::u16string PictureFolder() const;
    const platform::Bitmap& Surface(std::optional<platform::Bitmap>& picture,
                                    std::u16string_view item);

    std::u16string folder_;
    CXmlDocument skins_;
    CXmlDocument buttons_;
    platform::Bitmap mask_;
    std::optional<platform::Bitmap> background_;
    std::optional<platform::Bitmap> background_over_;
    std::optional<platform::Bitmap> background_down_;
    platform::Bitmap icon_;
    bool debug_ = false;
    std::u16string debug_name_;
};
