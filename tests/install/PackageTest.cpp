// The Debian package: built by cpack from this build, it holds the install's layout under /usr,
// and dpkg installs it into a throw-away root (its scripts run without chroot, told the root by
// $DPKG_ROOT), where it registers the keyboard and enables the agent; removing it undoes both,
// and purging it takes its autostart entry too.
#include "InstallFixture.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

const char* const kPackaged[] = {
    "usr/bin/DeviceHub",
    "usr/bin/BoardAgent",
    "usr/lib/halvra/DeviceHub/DeviceHub",
    "usr/lib/halvra/DeviceHub/FrameSkins.xml",
    "usr/lib/halvra/BoardAgent/BoardAgent",
    "usr/lib/halvra/BoardSetting/Strings.xml",
    "usr/lib/halvra/libhalvra_platform_window.so",
    "usr/lib/udev/rules.d/70-halvra-keyboard.rules",
    "usr/lib/systemd/user/halvra-agent.service",
    "usr/share/applications/halvra-devicehub.desktop",
    "usr/share/icons/hicolor/48x48/apps/halvra-devicehub.png",
    "etc/xdg/autostart/halvra-agent.desktop",
};

// The entries of one set that another lacks.
std::vector<std::string> Missing(const std::set<std::string>& from,
                                 const std::set<std::string>& in) {
    std::vector<std::string> missing;
    std::set_difference(from.begin(), from.end(), in.begin(), in.end(),
                        std::back_inserter(missing));
    return missing;
}

class DebianPackage : public InstallFixture {
protected:
    // Builds the package into the test's folder; its path, or empty.
    fs::path BuildPackage() {
        const fs::path out = root_ / "package";
        if (Run(std::string(CPACK_COMMAND) + " --config '" + HALVRA_BUILD_DIR +
                "/CPackConfig.cmake' -B '" + out.string() + "'") != 0) {
            return {};
        }
        for (const auto& entry : fs::directory_iterator(out)) {
            if (entry.path().extension() == ".deb") {
                return entry.path();
            }
        }
        return {};
    }

    // The files (not folders) the package holds, as "usr/...".
    std::set<std::string> Listed(const fs::path& package) {
        const fs::path listing = root_ / "listing.txt";
        Run("{ dpkg-deb --fsys-tarfile '" + package.string() + "' | tar -t >'" + listing.string() +
            "'; }");
        std::set<std::string> files;
        std::istringstream lines(Text(listing));
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && !line.ends_with('/')) {
                files.insert(line.substr(line.find_first_not_of("./")));
            }
        }
        return files;
    }

    int Dpkg(const fs::path& target, const std::string& action) {
        return Run("dpkg --root='" + target.string() +
                   "' --force-script-chrootless --force-not-root --force-depends --log=/dev/null " +
                   action);
    }
};

TEST_F(DebianPackage, HoldsTheInstallLayoutAndItsScriptsRegisterAndUnregister) {
    const fs::path package = BuildPackage();
    ASSERT_FALSE(package.empty());
    const std::set<std::string> listed = Listed(package);
    for (const char* path : kPackaged) {
        EXPECT_TRUE(listed.contains(path)) << path;
    }
    // The same files as an install staged for packaging under /usr.
    ASSERT_EQ(Run("DESTDIR='" + (root_ / "staged").string() + "' " + CMAKE_COMMAND +
                  " --install '" + HALVRA_BUILD_DIR + "' --prefix /usr"),
              0);
    const std::set<std::string> staged = FilesBelow(root_ / "staged");
    EXPECT_EQ(Missing(staged, listed), std::vector<std::string>{}) << "not in the package";
    EXPECT_EQ(Missing(listed, staged), std::vector<std::string>{}) << "not in the install";

    const fs::path target = root_ / "target";
    for (const char* folder :
         {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"}) {
        fs::create_directories(target / folder);
    }
    std::ofstream(target / "var/lib/dpkg/status").flush();
    ASSERT_EQ(Dpkg(target, "-i '" + package.string() + "'"), 0);
    const fs::path hive = target / "etc/xdg/halvra/registry/machine.reg";
    EXPECT_NE(Text(hive).find("\"Path\"=\"/usr/lib/halvra/BoardSetting\""), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(
        target / "etc/systemd/user/graphical-session.target.wants/halvra-agent.service"));
    EXPECT_TRUE(fs::exists(target / "usr/lib/halvra/BoardAgent/BoardAgent"));

    EXPECT_NE(Text(target / "etc/xdg/autostart/halvra-agent.desktop")
                  .find("\nExec=/usr/bin/BoardAgent\n"),
              std::string::npos);

    // Removing keeps the autostart entry, a configuration file, until the package is purged.
    const auto left = [&] {
        std::set<std::string> files;
        for (const std::string& file : FilesBelow(target)) {
            if (!file.starts_with("var/lib/dpkg")) {
                files.insert(file);
            }
        }
        return files;
    };
    ASSERT_EQ(Dpkg(target, "-r halvra"), 0);
    EXPECT_EQ(left(), std::set<std::string>{"etc/xdg/autostart/halvra-agent.desktop"});
    ASSERT_EQ(Dpkg(target, "-P halvra"), 0);
    EXPECT_EQ(left(), std::set<std::string>{});
}

} // namespace
