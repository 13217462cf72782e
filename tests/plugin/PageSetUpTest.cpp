// What the library does each time the hub asks for a page: it makes the user's folders, and a
// page that cannot be made leaves the library in a state the hub can go on with.
#include "PluginFixture.h"
#include "hub/PluginHost.h"
#include "hub/SwitchDevice.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class PageSetUp : public PluginFixture {
protected:
    fs::path UserFolder() const { return sandbox_.config_home() / "Halvra Customize Software"; }
};

// The per-user folder and its "Macros", "MECHANICAL/Profiles" and "MECHANICAL/Skins/Profile"
// are made at every page set-up, level by level; one that cannot be made (a file is in its
// place) is left out and the page still opens.
TEST_F(PageSetUp, EachPageMakesTheFourUserFoldersAndGoesOnWithoutOneThatCannotBeMade) {
    const fs::path folders[] = {UserFolder(), UserFolder() / "Macros",
                                UserFolder() / "MECHANICAL" / "Profiles",
                                UserFolder() / "MECHANICAL" / "Skins" / "Profile"};
    struct Case {
        const char* name;
        int blocked; // index of a folder a file stands in for, or -1
    };
    for (const Case c : {Case{"none there", -1}, Case{"a file named Macros", 1},
                         Case{"a file named Profile", 3}}) {
        fs::remove_all(UserFolder());
        if (c.blocked >= 0) {
            fs::create_directories(folders[c.blocked].parent_path());
            std::ofstream(folders[c.blocked]) << "not a folder";
        }
        CPageInfoDlg& page = OpenPage();
        EXPECT_TRUE(page.alive()) << c.name;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(fs::is_directory(folders[i]), i != c.blocked) << c.name << ": " << folders[i];
        }
        app_.UnIntialPageInfo();
    }
}

// Through the library's exports as the hub calls them: a host the page cannot be made in still
// answers 1, the page object stays until UnIntialPageInfo, and the next page shows in a real
// host.
TEST_F(PageSetUp, APageThatCannotBeMadeLeavesTheLibraryReadyForTheNext) {
    CSwitchDevice devices;
    CPluginHost host(devices);
    host.LoadPlugin(platform::path::from_native(HALVRA_STAGE_PLUGIN "/"));
    ASSERT_TRUE(host.HasLibrary());
    const PluginEntryPoints& entries = host.EntryPoints();
    EXPECT_EQ(entries.initialPageInfo(nullptr), 1);
    EXPECT_EQ(entries.setPreAndNextDev(u"AAA", u"ZZZ"), 1) << "the page object stays";
    EXPECT_EQ(entries.processFunction(suite::kMsgDevicePlug, 0, 0), 1);
    EXPECT_EQ(entries.processParentDef(platform::msg::move, 0, 0), 1);
    entries.unIntialPageInfo();
    EXPECT_EQ(entries.setPreAndNextDev(u"AAA", u"ZZZ"), 0) << "the page object is gone";

    EXPECT_EQ(entries.initialPageInfo(&hub_), 1);
    platform::pump_messages();
    ASSERT_EQ(hub_.children().size(), 1u);
    EXPECT_EQ(hub_.children().front()->title(), suite::kSettingsPageTitle);
    host.UnloadPlugin();
    EXPECT_TRUE(hub_.children().empty());
}

} // namespace
