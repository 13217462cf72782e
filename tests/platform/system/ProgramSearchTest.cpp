// Finding a program of a set installed in folders side by side: beside an anchor, in a sibling
// folder of one, then on $PATH; files that cannot run are passed over.
#include "platform/system/ProgramSearch.h"

#include "platform/base/Path.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class ProgramSearch : public testing::Test {
protected:
    // top/Hub/Hub, top/Agent/Agent, top/bin/Tool, top/Data/Tool (not executable), path/Other.
    ProgramSearch() {
        Program("top/Hub/Hub");
        Program("top/Agent/Agent");
        Program("top/bin/Tool");
        Program("path/Other");
        fs::create_directories(folder_.path() / "top/Data");
        std::ofstream(folder_.path() / "top/Data/Tool") << "data";
        environment_.set("PATH", (folder_.path() / "path").string());
    }
    void Program(const std::string& relative) {
        const fs::path file = folder_.path() / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "#!/bin/sh\n";
        fs::permissions(file, fs::perms::owner_all);
    }
    std::u16string At(const std::string& relative) const {
        return platform::path::from_native((folder_.path() / relative).string());
    }

    TempFolder folder_;
    ScopedEnvironment environment_;
};

TEST_F(ProgramSearch, FindsBesideInASiblingFolderOfAnyAnchorThenOnThePath) {
    struct Case {
        std::u16string name;
        std::vector<std::string> anchors;
        std::vector<std::u16string_view> siblings;
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {u"Hub", {"top/Hub"}, {}, "top/Hub/Hub"},
        {u"Hub", {"top/Agent"}, {u"Hub"}, "top/Agent/../Hub/Hub"},
        {u"Agent", {"top/Hub"}, {u"Agent", u"bin"}, "top/Hub/../Agent/Agent"},
        {u"Tool", {"top/Hub"}, {u"Data", u"bin"}, "top/Hub/../bin/Tool"},
        {u"Hub", {"", "elsewhere", "top/Agent"}, {u"Hub"}, "top/Agent/../Hub/Hub"},
        {u"Other", {"top/Hub"}, {u"Agent"}, "path/Other"},
        {u"Missing", {"top/Hub"}, {u"Hub", u"Agent", u"bin"}, std::nullopt},
    };
    for (const Case& test : cases) {
        std::vector<std::u16string> anchors;
        for (const std::string& anchor : test.anchors) {
            anchors.push_back(anchor.empty() ? u"" : At(anchor));
        }
        const auto found = platform::shell::find_program(test.name, anchors, test.siblings);
        const auto expected =
            test.found ? std::optional<std::u16string>(At(*test.found)) : std::nullopt;
        EXPECT_EQ(found, expected) << platform::path::native(test.name);
    }
}

} // namespace
