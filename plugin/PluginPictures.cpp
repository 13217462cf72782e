/*
 * Finds the plug-in's files through the module of a given window. The plug-in folder comes from
 * the module's strings folder, and the skin folder is "Skins" inside it. Dialog pictures are
 * loaded directly or through a cache, and a single picture file can be loaded by relative path.
 * Each function returns an empty result when the module has no folder or no skin description.
 */
#include "plugin/PluginPictures.h"

#include "platform/base/Path.h"
#include "platform/gfx/PictureLoading.h"
#include "ui/skin/UiModule.h"

namespace {

std::u16string SkinFolder(const platform::Window& window) {
    const std::u16string folder = PluginFolder(window);
    // An empty folder stays empty, so no caller ever looks under a bare relative "Skins".
    return folder.empty() ? folder : platform::path::join(folder, u"Skins");
}

} // namespace

std::u16string PluginFolder(const platform::Window& window) {
    const std::u16string& folder = ModuleOf(window).skin.strings_folder;
    // Adds a trailing separator, so a file name can be appended to the result directly.
    return folder.empty() ? folder : platform::path::with_separator(folder);
}

DialogPictures LoadPluginDialogPictures(const platform::Window& window, std::u16string_view section,
                                        const SkinItemNames& names) {
    CXmlDocument* skins = ModuleOf(window).skin.warnings.skins;
    // Without a loaded skin description there is nothing to look up, and an empty set is returned.
    if (skins == nullptr) {
        return {};
    }
    return LoadDialogPictures(*skins, SkinFolder(window), section, names);
}

CachedDialogPictures LoadPluginDialogPictures(const platform::Window& window,
                                              CSkinPictureCache& cache,
                                              std::u16string_view section) {
    CXmlDocument* skins = ModuleOf(window).skin.warnings.skins;
    if (skins == nullptr) {
        return {};
    }
    return cache.LoadDialog(*skins, SkinFolder(window), section);
}

platform::Bitmap LoadPluginPicture(const platform::Window& window, std::u16string_view relative) {
    const std::u16string folder = SkinFolder(window);
    if (folder.empty()) {
        return {};
    }
    // Only the first frame of the decoded file is kept; a failed decode, or a file with no frames,
    // gives an empty bitmap.
    auto picture = platform::load_picture(platform::path::join(folder, relative));
    return picture && !picture->frames.empty() ? std::move(picture->frames.front().bitmap)
                                               : platform::Bitmap();
}
