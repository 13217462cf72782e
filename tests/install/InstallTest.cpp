// The suite installed into a throw-away prefix, per user and system-wide: the layout, the
// keyboard's registration, the installed programs running against the virtual keyboard, and an
// uninstall that leaves nothing but the user's settings.
#include "AgentE2eFixture.h"
#include "ChildProcess.h"
#include "InstallFixture.h"
#include "X11Probe.h"

#include <array>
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

std::string FirstLine(const std::string& command) {
    std::array<char, 256> buffer{};
    FILE* pipe = ::popen(command.c_str(), "r");
    const bool got = pipe && std::fgets(buffer.data(), buffer.size(), pipe);
    if (pipe) {
        ::pclose(pipe);
    }
    std::string line = got ? buffer.data() : "";
    return line.substr(0, line.find('\n'));
}

unsigned long WindowTitled(const std::string& title) {
    const std::string id = FirstLine("xdotool search --name '^" + title + "$' 2>/dev/null");
    return id.empty() ? 0 : std::stoul(id);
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
    const char* hive_in; // the XDG folder whose registry file gets the registration
    friend void PrintTo(const InstallCase& install, std::ostream* out) { *out << install.name; }
};

class SuiteInstall : public InstallFixture, public testing::WithParamInterface<InstallCase> {
protected:
    fs::path Prefix() const { return GetParam().per_user ? home_ / ".local" : root_ / "opt"; }
    fs::path Hive() const {
        const fs::path folder =
            std::string(GetParam().hive_in) == "home" ? home_ / ".config" : root_ / "etc";
        return folder / "halvra/registry/machine.reg";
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
    EXPECT_NE(Text(Hive()).find("\"Path\"=\"" + (prefix / "lib/halvra/BoardSetting").string() +
                                "\"\n\"DeviceType\"=\"Keyboard\""),
              std::string::npos);

    // The user's settings, which the uninstall must keep, and the agent enabled for the session
    // as `systemctl --user enable` does it, which it must undo.
    const fs::path settings = home_ / ".config/Halvra Customize Software/MECHANICAL/config.ini";
    fs::create_directories(settings.parent_path());
    std::ofstream(settings) << "kept";
    const fs::path wants = home_ / ".config/systemd/user/graphical-session.target.wants";
    fs::create_directories(wants);
    fs::create_symlink(prefix / GetParam().units / "halvra-agent.service",
                       wants / "halvra-agent.service");
    ASSERT_EQ(Run((prefix / "lib/halvra/uninstall").string()), 0);
    EXPECT_EQ(FilesBelow(prefix), std::set<std::string>{});
    EXPECT_FALSE(fs::exists(Hive()));
    EXPECT_FALSE(fs::is_symlink(wants / "halvra-agent.service"));
    EXPECT_EQ(Text(settings), "kept");
}

INSTANTIATE_TEST_SUITE_P(PerUserAndSystemWide, SuiteInstall,
                         testing::Values(InstallCase{"PerUser", true, "share/systemd/user", "home"},
                                         InstallCase{"SystemWide", false, "lib/systemd/user",
                                                     "etc"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The installed programs, started from bin/, against the installed virtual keyboard: the agent
// finds the keyboard, and the hub finds it through the installed registration and loads the
// installed libraries and plug-in.
class InstalledSuite : public InstallFixture {};

TEST_F(InstalledSuite, HubAndAgentRunFromTheInstallAgainstTheVirtualKeyboard) {
    const fs::path prefix = home_ / ".local";
    ASSERT_EQ(Install(prefix), 0);
    const std::string control = (root_ / "run/board.ctl").string();
    ChildProcess board({(prefix / "bin/VirtualBoard").string(), "--control", control});
    ASSERT_TRUE(board.read_line().has_value());
    ChildProcess agent({(prefix / "bin/BoardAgent").string()});
    ASSERT_TRUE(WaitUntil([] { return Plug() == 1; }));
    EXPECT_TRUE(Maps(agent.pid(), prefix / "lib/halvra/libhalvra_platform_devchannel.so"));
    // The agent starts the tray program from its own folder.
    const std::string tray_title = "Halvra Customize Software TrayNotifier";
    EXPECT_TRUE(WaitUntil([&] { return WindowTitled(tray_title) != 0; }));

    ChildProcess hub({(prefix / "bin/DeviceHub").string()});
    unsigned long window = 0;
    ASSERT_TRUE(WaitUntil([&] { return (window = WindowTitled("Halvra Customize Software")); }));
    ASSERT_TRUE(WaitUntil([&] { return x11probe::is_mapped(window); }));
    // With the keyboard registered and plugged there is no "no device" warning.
    EXPECT_EQ(WindowTitled("QX7Waning"), 0u);
    EXPECT_TRUE(Maps(hub.pid(), prefix / "lib/halvra/libhalvra_ui_skin.so"));
    const fs::path plugin = prefix / "lib/halvra/BoardSetting/Setting.so";
    if (fs::exists(plugin)) {
        EXPECT_TRUE(WaitUntil([&] { return Maps(hub.pid(), plugin); }));
    }
    // The tray program is the agent's child, not the test's: its display connection goes.
    Run("xdotool search --name '^" + tray_title + "$' windowkill");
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
