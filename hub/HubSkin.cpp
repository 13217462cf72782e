/*
 * Loads the hub's two description documents from its folder, reads the mask and icon at once, and
 * reads the three background pictures only when first asked for. Load must run before the
 * accessors and FillModule, since all of them use folder_ and the documents. The debug flag and
 * debug device name come from the skins document's DEBUG section.
 */
#include "hub/HubSkin.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "ui/skin/SkinPictures.h"
#include "ui/skin/UiModule.h"
#include "ui/xml/DescriptionFile.h"
#include "ui/xml/XmlDocument.h"

namespace {

constexpr std::u16string_view kBaseSection = u"BASE";
constexpr std::u16string_view kDebugSection = u"DEBUG";
// The caption face the hub's buttons fall back to when the strings file names none.
constexpr std::u16string_view kDefaultFace = u"Meiryo UI";

} // namespace

void CHubSkin::Load(std::u16string_view folder) {
    folder_ = platform::path::with_separator(folder);
    LoadDescriptionFile(skins_, folder_, u"FrameSkins.xml");
    LoadDescriptionFile(buttons_, folder_, u"FrameButtons.xml");
    LoadPictures();
    // Any leading number other than 0 in the DEBUG item turns debug mode on.
    debug_ = platform::leading_int(LookupText(skins_, kDebugSection, u"DEBUG")) != 0;
    debug_name_ = LookupText(skins_, kDebugSection, u"DEBUG_NAME");
}

std::u16string CHubSkin::PictureFolder() const {
    return platform::path::join(folder_, u"skins");
}

void CHubSkin::LoadPictures() {
    mask_ = LoadSkinPicture(skins_, PictureFolder(), kBaseSection, u"BK_MASK");
    icon_ = LoadSkinPicture(skins_, PictureFolder(), kBaseSection, u"ICON");
    // Clearing the cached backgrounds makes a second Load read them again from the new folder on
    // next use.
    background_.reset();
    background_over_.reset();
    background_down_.reset();
}

const platform::Bitmap& CHubSkin::Surface(std::optional<platform::Bitmap>& picture,
                                          std::u16string_view item) {
    // Loaded once: later calls return the cached bitmap, even one that came back empty.
    if (!picture) {
        picture = LoadSkinPicture(skins_, PictureFolder(), kBaseSection, item);
    }
    return *picture;
}

const platform::Bitmap& CHubSkin::Background() {
    return Surface(background_, u"BK_NORMAL");
}

const platform::Bitmap& CHubSkin::BackgroundOver() {
    return Surface(background_over_, u"BK_OVER");
}

const platform::Bitmap& CHubSkin::BackgroundDown() {
    return Surface(background_down_, u"BK_DOWN");
}

void CHubSkin::FillModule(UiModule& module) {
    module.strings.Load(folder_);
    // The module keeps pointers to skins_ and buttons_, so it must not be used after this CHubSkin
    // is gone.
    module.skin = {std::u16string(kDefaultFace),
                   folder_,
                   &buttons_,
                   {&skins_, platform::path::join(folder_, u"FrameSkins/Warn"), &buttons_}};
}
