#pragma once

#include "plugin/SkinPictureCache.h"
#include "ui/skin/SkinPictures.h"

#include <string>
#include <string_view>

namespace platform {
class Window;
}

// The plug-in's dialogs find their files through the module of the window they belong to: the
// plug-in's folder (where its strings file lies) and its skin description ("Skins.xml"), whose
// pictures lie under "Skins/" of that folder.

// The plug-in folder of window's module, ending in a separator; empty outside any module.
std::u16string PluginFolder(const platform::Window& window);
// The pictures of a dialog section of the skin description.
DialogPictures LoadPluginDialogPictures(const platform::Window& window, std::u16string_view section,
                                        const SkinItemNames& names = kPlainSkinItems);
// The "MAIN_..." state pictures of a dialog section, decoded through the cache.
CachedDialogPictures LoadPluginDialogPictures(const platform::Window& window,
                                              CSkinPictureCache& cache,
                                              std::u16string_view section);
// A picture under "Skins/" of the plug-in folder by its relative path ("res/130.bmp").
platform::Bitmap LoadPluginPicture(const platform::Window& window, std::u16string_view relative);
