/*
 * Builds the option sets for the profile manager's file dialogs and acts on what the user then
 * picks. Import and export share one base that filters ini files and starts on the desktop; they
 * differ only in whether the file must exist and whether replacing a file is confirmed. Picture
 * and icon share another base that starts in a folder below the plug-in folder. ProgramOfChoice
 * turns a chosen desktop shortcut into the program it resolves to, and CopyProfilePicture copies a
 * chosen picture into the user's picture folder.
 */
#include "plugin/ProfileFileDialogs.h"

#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/system/Environment.h"
#include "platform/system/FileIo.h"
#include "platform/system/KnownFolders.h"
#include "platform/system/Shell.h"
#include "settings/NameCheck.h"
#include "settings/UserFolder.h"

namespace {

// Handed to the environment expansion unchanged; ProgramDialogOptions compares the result with
// this same text.
constexpr std::u16string_view kProgramFolderVariable = u"%ProgramFiles%";
constexpr std::u16string_view kFallbackProgramFolder = u"/usr/bin/";

platform::FileDialogOptions ProfileFileOptions(platform::Window* owner, std::u16string title,
                                               std::u16string file_name) {
    platform::FileDialogOptions options;
    options.title = std::move(title);
    options.filters = {{u"Profile File(*.ini)", {u"*.ini"}}};
    options.folder = platform::folders::desktop();
    options.file_name = std::move(file_name);
    options.default_extension = u"ini";
    options.owner = owner;
    return options;
}

// A picture (BMP, JPEG or PNG), starting in a folder below the plug-in folder.
platform::FileDialogOptions PictureOptions(platform::Window* owner,
                                           std::u16string_view plugin_folder,
                                           std::u16string_view folder) {
    platform::FileDialogOptions options;
    options.title = u"Choose a picture";
    options.filters = {
        {u"Pictures (*.bmp;*.jpg;*.png)", {u"*.bmp", u"*.jpg", u"*.jpeg", u"*.png"}}};
    // An empty plug-in folder leaves the start folder empty rather than joining the subfolder onto
    // nothing; otherwise the joined path goes through with_separator.
    options.folder =
        plugin_folder.empty()
            ? std::u16string()
            : platform::path::with_separator(platform::path::join(plugin_folder, folder));
    options.owner = owner;
    return options;
}

} // namespace

platform::FileDialogOptions ImportDialogOptions(platform::Window* owner) {
    auto options = ProfileFileOptions(owner, u"Import a profile", u"*.ini");
    // Only an existing file can be picked for import, while export below may name a new one.
    options.must_exist = true;
    return options;
}

platform::FileDialogOptions ExportDialogOptions(platform::Window* owner) {
    auto options = ProfileFileOptions(owner, u"Export the profile", u".ini");
    options.must_exist = false;
    // Export may name an existing file, so the dialog confirms before that file is replaced.
    options.ask_before_overwrite = true;
    return options;
}

platform::FileDialogOptions PictureDialogOptions(platform::Window* owner,
                                                 std::u16string_view plugin_folder) {
    return PictureOptions(owner, plugin_folder, u"Skins/Profie_Image");
}

platform::FileDialogOptions IconDialogOptions(platform::Window* owner,
                                              std::u16string_view plugin_folder) {
    return PictureOptions(owner, plugin_folder, u"Skins/res_region");
}

platform::FileDialogOptions ProgramDialogOptions(platform::Window* owner) {
    platform::FileDialogOptions options;
    options.title = u"Choose a program";
    options.filters = {{u"Programs", {u"*"}}, {u"Desktop shortcuts (*.desktop)", {u"*.desktop"}}};
    const std::u16string folder = platform::environment::expand(kProgramFolderVariable);
    // When expansion leaves the text equal to the variable itself, the variable is taken as unset
    // and the fallback folder is used.
    options.folder =
        folder == kProgramFolderVariable ? std::u16string(kFallbackProgramFolder) : folder;
    options.owner = owner;
    return options;
}

std::optional<std::u16string> ProgramOfChoice(std::u16string_view chosen) {
    // The suffix check ignores case, so "Tool.DESKTOP" is resolved as a shortcut too; the
    // resolver's result, possibly empty, is returned as is.
    if (platform::ends_with_no_case(chosen, u".desktop")) {
        return platform::shell::resolve_shortcut(chosen);
    }
    return std::u16string(chosen);
}

bool CopyProfilePicture(std::u16string_view chosen) {
    const std::u16string name = platform::path::name_of(chosen);
    const std::u16string folder = settings::ProfilePictureFolder();
    // The file name is checked before it becomes part of a path in the picture folder; an unusable
    // name or an empty folder gives false before anything is read.
    if (!settings::IsUsableName(name) || folder.empty()) {
        return false;
    }
    const auto bytes = platform::files::read_file(platform::path::native(chosen));
    // False when the chosen file cannot be read or the copy cannot be written; the copy keeps the
    // chosen file's own name inside the picture folder.
    return bytes && platform::files::write_file(
                        platform::path::native(platform::path::join(folder, name)), *bytes);
}
