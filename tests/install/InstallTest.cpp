// The suite installed into a throw-away prefix, per user and system-wide: the layout, the
// keyboard's registration, the installed programs running against the virtual keyboard, and an
// uninstall that leaves nothing but the user's settings.
#include "AgentE2eFixture.h"
#include "ChildProcess.h"
#include "InstallFixture.h"
#include "ShapeProbe.h"
#include "TrayProbe.h"
#include "WindowSearch.h"
#include "X11Probe.h"

#include <array>
#include <csignal>
#include <cstdio>

namespace {

// Paths every install holds, relative to its prefix; "@units@" is the user unit folder.
const char* const kLayout[] = {
    "bin/DeviceHub",
    "bin/BoardAgent",
    "bin/halvra-reg",
    "bin/VirtualBoard",
    "bin/halvra",
    "lib/halvra/DeviceHub/DeviceHub",
    "lib/halvra/DeviceHub/FrameSkins.xml",
    "lib/halvra/DeviceHub/FrameButtons.xml",
    "lib/halvra/BoardAgent/BoardAgent",
    "lib/halvra/BoardAgent/TrayNotifier",
    "lib/halvra/BoardSetting/TrayNotifier",
    "lib/halvra/BoardSetting/Strings.xml",
    "lib/halvra/BoardSetting/Skins.xml",
    "lib/halvra/libhalvra_platform_window.so",
    "lib/halvra/register-keyboard",
    "lib/halvra/uninstall",
    "lib/udev/rules.d/70-halvra-keyboard.rules",
    "share/applications/halvra-devicehub.desktop",
    "share/icons/hicolor/48x48/apps/halvra-devicehub.png",
    "@units@/halvra-agent.service",
};

// The description files and pictures the build staged for a program folder.
std::set<std::string> StagedData(const fs::path& stage) {
    std::set<std::string> data;
    for (const std::string& file : FilesBelow(stage)) {
        const std::string extension = fs::path(file).extension().string();
        if (extension == ".xml" || extension == ".png" || extension == ".jpg" ||
            extension == ".gif" || extension == ".bmp") {
            data.insert(file);
        }
    }
    return data;
}

// Whether a running program has mapped the file, seen by its real path.
bool Maps(pid_t pid, const fs::path& file) {
    const std::string maps = Text("/proc/" + std::to_string(pid) + "/maps");
    return maps.find(fs::canonical(file).string()) != std::string::npos;
}

struct InstallCase {
    const char* name;
    bool per_user;       // the prefix lies in the user's home
    const char* units;   // where the user unit goes
    const char* hive_in; // the XDG folder that gets the registration, the agent's autostart entry
                         // and the link that enables its unit
    friend void PrintTo(const InstallCase& install, std::ostream* out) { *out << install.name; }
};

class SuiteInstall : public InstallFixture, public testing::WithParamInterface<InstallCase> {
protected:
    fs::path Prefix() const { return GetParam().per_user ? home_ / ".local" : root_ / "opt"; }
    fs::path XdgFolder() const {
        return std::string(GetParam().hive_in) == "home" ? home_ / ".config" : root_ / "etc";
    }
    fs::path Hive() const { return XdgFolder() / "halvra/registry/machine.reg"; }
    fs::path Autostart() const { return XdgFolder() / "autostart/halvra-agent.desktop"; }
    fs::path EnabledUnit() const {
        return XdgFolder() / "systemd/user/graphical-session.target.wants/halvra-agent.service";
    }
};

TEST_P(SuiteInstall, LaysOutTheSuiteRegistersTheKeyboardAndUninstallsToTheUsersSettings) {
    const fs::path prefix = Prefix();
    ASSERT_EQ(Install(prefix), 0);
    for (std::string path : kLayout) {
        if (path.starts_with("@units@")) {
            path.replace(0, 7, GetParam().units);
        }
        EXPECT_TRUE(fs::exists(prefix / path)) << path;
    }
    EXPECT_EQ(fs::read_symlink(prefix / "bin/DeviceHub"), "../lib/halvra/DeviceHub/DeviceHub");
    for (const auto& [stage, folder] :
         {std::pair{HALVRA_STAGE_HUB, "DeviceHub"}, std::pair{HALVRA_STAGE_PLUGIN, "BoardSetting"},
          std::pair{HALVRA_STAGE_PROGRAMS, "BoardAgent"}}) {
        for (const std::string& file : StagedData(stage)) {
            EXPECT_TRUE(fs::exists(prefix / "lib/halvra" / folder / file)) << file;
        }
    }
    const std::string bin = (prefix / "bin").string();
    const fs::path menu_entry = prefix / "share/applications/halvra-devicehub.desktop";
    EXPECT_NE(Text(menu_entry).find("\nExec=" + bin + "/DeviceHub\n"), std::string::npos);
    EXPECT_EQ(Run("desktop-file-validate '" + menu_entry.string() + "'"), 0);
    EXPECT_NE(Text(prefix / GetParam().units / "halvra-agent.service")
                  .find("\nExecStart=" + bin + "/BoardAgent\n"),
              std::string::npos);
    // The agent starts with every session: through the enabled unit where systemd runs the
    // session, through the autostart entry, which such sessions skip, everywhere else.
    EXPECT_EQ(fs::read_symlink(EnabledUnit()), prefix / GetParam().units / "halvra-agent.service");
    const std::string autostart = Text(Autostart());
    EXPECT_NE(autostart.find("\nExec=" + bin + "/BoardAgent\n"), std::string::npos) << autostart;
    EXPECT_NE(autostart.find("\nX-GNOME-HiddenUnderSystemd=true\n"), std::string::npos);
    EXPECT_NE(autostart.find("\nX-systemd-skip=true\n"), std::string::npos);
    EXPECT_EQ(Run("desktop-file-validate '" + Autostart().string() + "'"), 0);
    EXPECT_NE(Text(Hive()).find("\"Path\"=\"" + (prefix / "lib/halvra/BoardSetting").string() +
                                "\"\n\"DeviceType\"=\"Keyboard\""),
              std::string::npos);

    // The user's settings, which the uninstall must keep, and the agent also enabled by hand
    // for the user, as `systemctl --user enable` does it, which it must undo as well.
    const fs::path settings = home_ / ".config/Halvra Customize Software/MECHANICAL/config.ini";
    fs::create_directories(settings.parent_path());
    std::ofstream(settings) << "kept";
    const fs::path wants = home_ / ".config/systemd/user/graphical-session.target.wants";
    fs::create_directories(wants);
    fs::remove(wants / "halvra-agent.service");
    fs::create_symlink(prefix / GetParam().units / "halvra-agent.service",
                       wants / "halvra-agent.service");
    ASSERT_EQ(Run((prefix / "lib/halvra/uninstall").string()), 0);
    EXPECT_EQ(FilesBelow(prefix), std::set<std::string>{});
    EXPECT_FALSE(fs::exists(Hive()));
    EXPECT_FALSE(fs::is_symlink(wants / "halvra-agent.service"));
    EXPECT_FALSE(fs::is_symlink(EnabledUnit()));
    EXPECT_FALSE(fs::exists(Autostart()));
    EXPECT_EQ(Text(settings), "kept");
}

INSTANTIATE_TEST_SUITE_P(PerUserAndSystemWide, SuiteInstall,
                         testing::Values(InstallCase{"PerUser", true, "share/systemd/user", "home"},
                                         InstallCase{"SystemWide", false, "lib/systemd/user",
                                                     "etc"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The installed programs, started from bin/, against the installed virtual keyboard: the hub
// started with no agent running starts the installed one, which finds the keyboard and starts
// the tray program; the hub finds the keyboard through the installed registration and loads the
// installed libraries and plug-in; the tray menu's "Open DeviceHub" starts the installed hub,
// and says so when it cannot.
class InstalledSuite : public InstallFixture {};

constexpr const char* kAgentTitle = "HALVRA_MECHANICAL_Hid";
constexpr const char* kHubTitle = "Halvra Customize Software";
constexpr const char* kTrayTitle = "Halvra Customize Software TrayNotifier";

// Clicks the tray icon docked at (1210, 1000) and the menu's first line, "Open DeviceHub".
void ChooseOpenFromTheTrayMenu() {
    std::system("xdotool mousemove 1210 1000 click 1");
    unsigned long menu = 0;
    ASSERT_TRUE(WaitUntil([&] {
        menu = x11probe::find_titled("Halvra Customize Software Tray Menu");
        return menu != 0 && x11probe::is_mapped(menu);
    }));
    const shapeprobe::Box box = shapeprobe::geometry(menu);
    std::system(("xdotool mousemove " + std::to_string(box.x + 50) + " " +
                 std::to_string(box.y + 15) + " click 1")
                    .c_str());
}

TEST_F(InstalledSuite, HubStartsTheAgentAndTheTraysOpenStartsTheHub) {
    const fs::path prefix = home_ / ".local";
    ASSERT_EQ(Install(prefix), 0);
    const std::string control = (root_ / "run/board.ctl").string();
    ChildProcess board({(prefix / "bin/VirtualBoard").string(), "--control", control});
    ASSERT_TRUE(board.read_line().has_value());
    trayprobe::FakeTray panel(1200, 990);
    ASSERT_TRUE(panel.start());

    ChildProcess hub({(prefix / "bin/DeviceHub").string()});
    ASSERT_TRUE(WaitUntil([] { return x11probe::find_titled(kAgentTitle) != 0; }))
        << "no agent started";
    EXPECT_TRUE(WaitUntil([] { return Plug() == 1; }));
    unsigned long window = 0;
    ASSERT_TRUE(WaitUntil([&] { return (window = x11probe::find_titled(kHubTitle)); }));
    ASSERT_TRUE(WaitUntil([&] { return x11probe::is_mapped(window); }));
    // The keyboard, found by the agent the hub started, is shown without the warning.
    EXPECT_EQ(x11probe::find_titled("QX7Waning"), 0u);
    EXPECT_TRUE(Maps(hub.pid(), prefix / "lib/halvra/libhalvra_ui_skin.so"));
    const fs::path plugin = prefix / "lib/halvra/BoardSetting/Setting.so";
    if (fs::exists(plugin)) {
        EXPECT_TRUE(WaitUntil([&] { return Maps(hub.pid(), plugin); }));
    }
    // The agent starts the tray program from its own folder, which docks into the panel.
    ASSERT_TRUE(WaitUntil([] { return x11probe::find_titled(kTrayTitle) != 0; }));
    ASSERT_TRUE(panel.wait_for_dock(5000).has_value());
    ::kill(hub.pid(), SIGTERM);
    EXPECT_EQ(hub.wait(5000), 0);

    ChooseOpenFromTheTrayMenu();
    EXPECT_TRUE(WaitUntil([] {
        const unsigned long opened = x11probe::find_titled(kHubTitle);
        return opened != 0 && x11probe::is_mapped(opened);
    })) << "the tray's Open started no hub";
    Run("xdotool windowkill " + std::to_string(x11probe::find_titled(kHubTitle)));
    EXPECT_TRUE(WaitUntil([] { return x11probe::find_titled(kHubTitle) == 0; }));

    // Without the hub, Open says so in a notice.
    fs::remove(prefix / "lib/halvra/DeviceHub/DeviceHub");
    ChooseOpenFromTheTrayMenu();
    EXPECT_TRUE(WaitUntil([] {
        const unsigned long notice = x11probe::find_titled("Halvra Customize Software Notice");
        return notice != 0 && x11probe::is_mapped(notice);
    })) << "no notice of the hub that could not start";
    trayprobe::save_screen(SCREENSHOT_FOLDER "tray-open-failed.png");

    // The agent and the tray program are not the test's children: their connections go, and
    // with them the programs.
    for (const char* title : {kAgentTitle, kTrayTitle}) {
        Run("xdotool windowkill " + std::to_string(x11probe::find_titled(title)));
    }
    EXPECT_TRUE(WaitUntil([] { return Plug() == 0; })) << "the agent records the keyboard gone";
}

// A prefix given relative to the folder the install runs in: everything the install records
// names the installed files absolutely, and the installed run paths are the install's own.
TEST_F(InstalledSuite, ARelativePrefixIsRecordedAbsolutely) {
    const fs::path folder = root_ / "work";
    fs::create_directories(folder);
    ASSERT_EQ(Run("cd '" + folder.string() + "' && '" + CMAKE_COMMAND + "' --install '" +
                  HALVRA_BUILD_DIR + "' --prefix relative/place"),
              0);
    const fs::path prefix = folder / "relative/place";
    const std::string bin = (prefix / "bin").string();
    EXPECT_NE(Text(prefix / "share/applications/halvra-devicehub.desktop")
                  .find("\nExec=" + bin + "/DeviceHub\n"),
              std::string::npos);
    EXPECT_NE(Text(prefix / "lib/systemd/user/halvra-agent.service")
                  .find("\nExecStart=" + bin + "/BoardAgent\n"),
              std::string::npos);
    EXPECT_NE(Text(root_ / "etc/halvra/registry/machine.reg")
                  .find("\"Path\"=\"" + (prefix / "lib/halvra/BoardSetting").string() + "\""),
              std::string::npos);
    EXPECT_EQ(FirstLine("readelf -d '" + bin + "/halvra' | grep -o 'path: \\[.*\\]'"),
              "path: [$ORIGIN/../lib/halvra]");
    EXPECT_EQ(FirstLine("readelf -d '" + (prefix / "lib/halvra/DeviceHub/DeviceHub").string() +
                        "' | grep -o 'path: \\[.*\\]'"),
              "path: [$ORIGIN/..]");
    ASSERT_EQ(Run((prefix / "lib/halvra/uninstall").string()), 0);
}

} // namespace
