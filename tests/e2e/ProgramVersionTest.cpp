// Every program of the suite answers --version with one line naming itself and the suite's
// version, and ends with status 0 before doing anything else (no display, no keyboard needed).
#include "suite/Version.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

struct Program {
    const char* name;
    const char* path;
};

constexpr std::array kPrograms = {
    Program{"halvra", HALVRA},
    Program{"DeviceHub", DEVICE_HUB},
    Program{"BoardAgent", BOARD_AGENT},
    Program{"TrayNotifier", TRAY_NOTIFIER},
    Program{"VirtualBoard", VIRTUAL_BOARD},
    Program{"halvra-reg", HALVRA_REG},
    Program{"halvra-post", HALVRA_POST},
    Program{"halvra-listen", HALVRA_LISTEN},
};

TEST(ProgramVersion, EveryProgramPrintsOneLineWithTheSuitesVersion) {
    for (const Program& program : kPrograms) {
        // Without a display, so that a program that went on past --version would fail or wait.
        const std::string command = std::string("env -u DISPLAY '") + program.path + "' --version";
        FILE* pipe = ::popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
            output += buffer.data();
        }
        const int status = ::pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << program.name;
        EXPECT_EQ(output, suite::VersionLine(program.name) + "\n") << program.name;
    }
    EXPECT_EQ(suite::VersionLine("halvra"), "halvra (Halvra keyboard suite) 1.0.0");
}

} // namespace
