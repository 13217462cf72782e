/*
 * Exercises MacroLibrary over a temporary folder. Top-level subfolders are groups, and the files
 * inside a group are its macros, listed with the .macro ending removed. The Library fixture builds
 * the library on its TempFolder, writes files with File and reads names back through Macros. Named
 * picks one macro by name and answers a default Macro when none matches. Commands that can fail
 * answer either an outcome whose warning is empty on success or a bool.
 */
#include "plugin/macros/MacroLibrary.h"

#include "suite/WarningKinds.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct Library {
    TempFolder temp;
    // Declared after temp, so the library is built from the folder of a TempFolder that already
    // exists.
    MacroLibrary library{temp.folder16()};

    void File(const std::string& relative, const std::string& text = "x") {
        // Missing parent folders are made first, so writing G/Fire.macro also creates the group G.
        fs::create_directories((temp.path() / relative).parent_path());
        std::ofstream(temp.path() / relative) << text;
    }
    bool Exists(const std::string& relative) const { return fs::exists(temp.path() / relative); }
    std::vector<std::u16string> Names(std::u16string_view group) const {
        std::vector<std::u16string> names;
        for (const auto& macro : library.Macros(group)) {
            names.push_back(macro.name);
        }
        return names;
    }
};

MacroLibrary::Macro Named(const MacroLibrary& library, std::u16string_view group,
                          std::u16string_view name) {
    for (auto& macro : library.Macros(group)) {
        if (macro.name == name) {
            return macro;
        }
    }
    return {};
}

TEST(MacroLibrary, CopiesAndImportsTakeNumberedNames) {
    Library l;
    l.File("G/Fire.macro", "fire");
    // Each copy takes the first free numbered name, Fire(1) then Fire(2), and holds the source's
    // bytes.
    EXPECT_EQ(l.library.CopyMacro(u"G", Named(l.library, u"G", u"Fire")).name, u"Fire(1)");
    EXPECT_EQ(l.library.CopyMacro(u"G", Named(l.library, u"G", u"Fire")).name, u"Fire(2)");
    EXPECT_EQ(file_bytes(l.temp.folder() + "G/Fire(2).macro"), "fire");

    struct Case {
        std::vector<std::string> present;
        std::u16string imported;
    };
    // An import that clashes takes the first free number from 2 upward: with Fire and Fire(2)
    // present it becomes Fire(3), with Fire alone Fire(2). Without a clash it keeps its name.
    const Case cases[] = {
        {{"Fire.macro", "Fire(2).macro"}, u"Fire(3)"}, {{"Fire.macro"}, u"Fire(2)"}, {{}, u"Fire"}};
    for (const Case& c : cases) {
        Library target;
        target.File("outside/Fire.macro", "imported");
        fs::create_directories(target.temp.path() / "H");
        for (const auto& name : c.present) {
            target.File("H/" + name, "old");
        }
        const auto outcome =
            target.library.ImportMacro(u"H", target.temp.folder16() + u"outside/Fire.macro");
        EXPECT_FALSE(outcome.warning);
        EXPECT_EQ(outcome.name, c.imported);
        // The existing H/Fire.macro is left as it was whenever the import had to take a numbered
        // name.
        EXPECT_EQ(file_bytes(target.temp.folder() + "H/Fire.macro"),
                  c.present.empty() ? "imported" : "old");
    }
}

TEST(MacroLibrary, GroupCopyAndItsWarning) {
    Library l;
    l.File("Shooter/Fire.macro", "fire");
    l.File("Shooter/sub/deep.macro", "deep");
    // A group copy takes the -copy suffix and brings the group's subfolders with it. Copying the
    // same group again warns kGroupCopyExists rather than choosing another name.
    const auto first = l.library.CopyGroup(u"Shooter");
    EXPECT_FALSE(first.warning);
    EXPECT_EQ(first.name, u"Shooter-copy");
    EXPECT_EQ(file_bytes(l.temp.folder() + "Shooter-copy/Fire.macro"), "fire");
    EXPECT_TRUE(l.Exists("Shooter-copy/sub/deep.macro"));
    EXPECT_EQ(l.library.CopyGroup(u"Shooter").warning, suite::warning::kGroupCopyExists);
}

TEST(MacroLibrary, ListsEveryFileSortedWithoutRegardToCase) {
    Library l;
    for (const char* name : {"b.macro", "C.macro", "a.macro", "notes.txt", "x.macro.macro"}) {
        l.File(std::string("G/") + name);
    }
    fs::create_directories(l.temp.path() / "G/folder");
    fs::create_directories(l.temp.path() / "zeta");
    fs::create_directories(l.temp.path() / "Alpha");
    // Groups and macros sort without regard to case (Alpha, G, zeta; a, b, C). Files of any ending
    // are listed, x.macro.macro shows as x, and subfolders inside a group are not listed.
    EXPECT_EQ(l.library.Groups(), (std::vector<std::u16string>{u"Alpha", u"G", u"zeta"}));
    EXPECT_EQ(l.Names(u"G"), (std::vector<std::u16string>{u"a", u"b", u"C", u"notes.txt", u"x"}));
    // The sixth macro sits in row 1, column 1 of the grid and drags as 0x205.
    for (const char* name : {"d.macro", "e.macro"}) {
        l.File(std::string("G/") + name);
    }
    // Adding d and e pushes notes.txt from index 3 to 5, so a macro's place in the list depends on
    // every name in its group.
    EXPECT_EQ(l.Names(u"G")[5], u"notes.txt");
}

TEST(MacroLibrary, GroupCommandsAndTheirWarnings) {
    Library l;
    EXPECT_FALSE(l.library.CreateGroup(u"Shooter").warning);
    EXPECT_EQ(l.library.CreateGroup(u"Shooter").warning, suite::warning::kNameExists);
    // Empty names, . and .., and names with a slash are refused with kNameUnusable by both create
    // and rename.
    for (std::u16string_view bad : {u"..", u"a/b", u"", u"."}) {
        EXPECT_EQ(l.library.CreateGroup(bad).warning, suite::warning::kNameUnusable);
        EXPECT_EQ(l.library.RenameGroup(u"Shooter", bad).warning, suite::warning::kNameUnusable);
    }
    l.File("Shooter/Fire.macro", "fire");
    // Renaming moves the folder together with its macros, leaving no Shooter folder behind.
    EXPECT_FALSE(l.library.RenameGroup(u"Shooter", u"Racer").warning);
    EXPECT_FALSE(l.Exists("Shooter"));
    EXPECT_EQ(file_bytes(l.temp.folder() + "Racer/Fire.macro"), "fire");
    EXPECT_TRUE(l.library.DeleteMacro(u"Racer", Named(l.library, u"Racer", u"Fire")));
    EXPECT_TRUE(l.library.DeleteGroup(u"Racer"));
    EXPECT_TRUE(l.library.Groups().empty());
    // Nothing outside the library is named through a group.
    EXPECT_FALSE(l.library.DeleteGroup(u".."));
    // The temporary folder itself survives the refused delete of "..".
    EXPECT_TRUE(fs::exists(l.temp.path()));
}

TEST(MacroLibrary, WithoutAMacrosFolderNothingIsListedOrMade) {
    // With an empty folder path there is nowhere to work: nothing is listed, create fails with
    // kOperationFailed, no Shooter folder appears in the working directory, and MacroPath answers
    // an empty string.
    const MacroLibrary none{u""};
    EXPECT_TRUE(none.Groups().empty());
    EXPECT_EQ(none.CreateGroup(u"Shooter").warning, suite::warning::kOperationFailed);
    EXPECT_FALSE(fs::exists("Shooter"));
    EXPECT_EQ(none.MacroPath(u"Shooter", u"Fire"), u"");
}

TEST(MacroLibrary, ExportReplacesAndAddsTheExtension) {
    Library l;
    l.File("G/Fire.macro", "fire");
    l.File("out/Shot.macro", "old");
    const auto fire = Named(l.library, u"G", u"Fire");
    // Export adds .macro to the target name and replaces the file already there. An empty target
    // path makes it answer false.
    EXPECT_TRUE(l.library.ExportMacro(u"G", fire, l.temp.folder16() + u"out/Shot"));
    EXPECT_EQ(file_bytes(l.temp.folder() + "out/Shot.macro"), "fire");
    EXPECT_FALSE(l.library.ExportMacro(u"G", fire, u""));
}

} // namespace
