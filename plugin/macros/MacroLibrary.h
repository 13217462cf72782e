#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The macro library on disk: every sub-folder of the macros folder is a group, every file in a
// group folder a macro. Groups and macros are listed by name without regard to letter case, so
// the n-th macro the user sees is the n-th of the list. Nothing else is stored.
class MacroLibrary {
public:
    struct Macro {
        std::u16string name;      // the file name with ".macro" removed
        std::u16string file;      // the file name in the group folder
        std::u16string icon_path; // "MacroIconPath"
        std::u16string icon_name; // "MacroIconName"
    };
    // What a command did: the warning kind to show (none when it went through) and the name it
    // made.
    struct Outcome {
        std::optional<int32_t> warning;
        std::u16string name;
    };

    static constexpr std::u16string_view kExtension = u".macro";

    // `folder` is the macros folder ("Macros/" of the user data folder).
    explicit MacroLibrary(std::u16string folder) : folder_(std::move(folder)) {}

    std::vector<std::u16string> Groups() const;
    std::vector<Macro> Macros(std::u16string_view group) const;
    std::u16string GroupFolder(std::u16string_view group) const;
    // The file of a macro of a group; empty when a name is not usable.
    std::u16string MacroPath(std::u16string_view group, std::u16string_view name) const;

    Outcome CreateGroup(std::u16string_view name) const;
    // Copies the group into the new name's folder and deletes the old folder.
    Outcome RenameGroup(std::u16string_view group, std::u16string_view name) const;
    // Copies the group to "<group>-copy"; warning kind 0 when that exists already.
    Outcome CopyGroup(std::u16string_view group) const;
    bool DeleteGroup(std::u16string_view group) const;

    // Copies a macro's file within its group: "<name>(1)", "<name>(2)", … for a taken name.
    Outcome CopyMacro(std::u16string_view group, const Macro& macro) const;
    // Copies a file into the group unchanged: its own name, else "<name>(2)", "<name>(3)", ….
    Outcome ImportMacro(std::u16string_view group, std::u16string_view source) const;
    // Copies a macro's file to `target` (".macro" added when missing), replacing a file there.
    bool ExportMacro(std::u16string_view group, const Macro& macro,
                     std::u16string_view target) const;
    bool DeleteMacro(std::u16string_view group, const Macro& macro) const;

private:
    Outcome CheckNewGroup(std::u16string_view name) const;

    std::u16string folder_;
};
