// scripts/demo with this build's programs: the walk-through on its own Xvfb, and the interactive
// demo on a display (the test's Xvfb stands in for the user's desktop). Either way the demo ends
// with everything it started stopped and its throw-away folder gone.
#include "ChildProcess.h"
#include "WindowSearch.h"
#include "tests/support/ScopedEnvironment.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kHubTitle = "Halvra Customize Software";
constexpr int kWalkThroughMs = 240000;

// What follows prefix in the first line that starts with it, "" when none does.
std::string After(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) {
            return line.substr(prefix.size());
        }
    }
    return {};
}

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != line.npos; });
}

// The width and height a PNG file declares, {0, 0} when it is not a PNG.
std::array<uint32_t, 2> PngSize(const fs::path& file) {
    std::array<unsigned char, 24> head{};
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(head.data()), head.size());
    if (head[1] != 'P' || head[2] != 'N' || head[3] != 'G') {
        return {0, 0};
    }
    const auto word = [&](size_t at) {
        return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 |
               uint32_t{head[at + 2]} << 8 | head[at + 3];
    };
    return {word(16), word(20)};
}

// Processes whose program file lies in folder (the demo copies the agent, the keyboard and the
// tray program there).
std::vector<std::string> ProgramsRunningFrom(const fs::path& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string exe = fs::read_symlink(entry.path() / "exe", error).string();
        if (!error && exe.rfind(folder.string(), 0) == 0) {
            found.push_back(exe);
        }
    }
    return found;
}

class DemoE2eTest : public testing::Test {
protected:
    DemoE2eTest() { environment_.set("HALVRA_DEMO_BUILD", HALVRA_BUILD_DIR); }

    // The demo's lines until one starts with last (all of them when last is empty), or until
    // none comes within the time.
    static std::vector<std::string> ReadUntil(ChildProcess& demo, const std::string& last,
                                              int timeout_ms) {
        std::vector<std::string> lines;
        while (const auto line = demo.read_line(timeout_ms)) {
            lines.push_back(*line);
            if (!last.empty() && line->rfind(last, 0) == 0) {
                break;
            }
        }
        return lines;
    }

    static void ExpectNothingLeft(const std::vector<std::string>& lines) {
        const std::string line = After(lines, "== the demo's throw-away folder: ");
        const fs::path work = line.substr(0, line.find(' '));
        ASSERT_FALSE(work.empty());
        EXPECT_FALSE(fs::exists(work));
        EXPECT_EQ(ProgramsRunningFrom(work), std::vector<std::string>{});
    }

    ScopedEnvironment environment_;
};

TEST_F(DemoE2eTest, TheWalkThroughEndsWellWithAScreenshotOfEachStep) {
    ChildProcess demo({HALVRA_SOURCE_DIR "/scripts/demo", "--auto"});
    const std::vector<std::string> lines = ReadUntil(demo, "", kWalkThroughMs);
    ASSERT_EQ(demo.wait(10000), 0) << (lines.empty() ? "" : lines.back());

    std::vector<std::string> shots;
    for (const std::string& line : lines) {
        if (line.rfind("  screenshot: ", 0) == 0) {
            shots.push_back(line.substr(14));
        }
    }
    EXPECT_GE(shots.size(), 12u);
    for (const std::string& shot : shots) {
        const auto size = PngSize(shot);
        EXPECT_TRUE(size[0] >= 400 && size[1] >= 300) << shot << " " << size[0] << "x" << size[1];
    }
    // The page's polling, rollover and lighting choices reached the keyboard with Apply.
    EXPECT_TRUE(Contains(lines, "mode 3, polling 250 Hz, N-key rollover, brightness 3, "
                                "lighting 1:on 2:off 3:on 4:on 5:on"));
    EXPECT_TRUE(Contains(lines, "config.ini: mode 3 uses profile 4, \"Racing\""));
    // F1 sends volume up (AB); F2 the first key combination (E8), Ctrl (E0) with C (06).
    EXPECT_TRUE(Contains(lines, "matrix position 8: 3A -> AB"));
    EXPECT_TRUE(Contains(lines, "matrix position 16: 3B -> E8"));
    EXPECT_TRUE(Contains(lines, "combination 0: 00000000 -> E0060000"));
    // F3 plays the first macro (B4), whose slot holds h and i (0B, 0C) pressed (00) and released
    // (80); each step's first byte is its recorded pause, which depends on the machine's pace.
    EXPECT_TRUE(Contains(lines, "matrix position 24: 3C -> B4"));
    const std::regex recorded("macro slot 0: now [0-9A-F]{8}0B00[0-9A-F]{2}0B80[0-9A-F]{2}0C00"
                              "[0-9A-F]{2}0C");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return std::regex_search(line, recorded);
    }));

    ExpectNothingLeft(lines);
    const std::string display = After(lines, "== started Xvfb on :");
    ASSERT_FALSE(display.empty());
    EXPECT_FALSE(fs::exists("/tmp/.X11-unix/X" + display)) << "the demo's X server ended";
    const std::string folder = After(lines, "== screenshots of each step: ");
    ASSERT_FALSE(folder.empty());
    fs::remove_all(folder);
}

// The terminal's lines reach the keyboard and the halvra command; at the end of the input the
// demo keeps waiting for the hub, and closing the hub ends it.
TEST_F(DemoE2eTest, OnADisplayTheHubOpensThereAndClosingItEndsTheDemo) {
    ChildProcess demo({"/bin/sh", "-c",
                       "printf 'mode-key 1\\nhalvra status\\n' | exec " HALVRA_SOURCE_DIR
                       "/scripts/demo"});
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    std::vector<std::string> lines = ReadUntil(demo, "mode:", 60000);
    EXPECT_TRUE(Contains(lines, "== DeviceHub is open on " + std::string(std::getenv("DISPLAY")) +
                                    " with the virtual keyboard."));
    EXPECT_NE(FindWindow(kHubTitle), 0u);
    EXPECT_TRUE(Contains(lines, "tools/virtualboard/README.md")) << "how to use the keyboard";
    EXPECT_TRUE(Contains(lines, "ok")) << "the keyboard's answer to mode-key 1";
    EXPECT_TRUE(Contains(lines, "mode:      2")) << "halvra status after the mode key";
    EXPECT_NE(FindWindow(kHubTitle), 0u) << "the end of the input leaves the hub open";

    ChildProcess close({HALVRA_POST, kHubTitle, "0x10"});
    EXPECT_EQ(close.wait(), 0);
    const std::vector<std::string> rest = ReadUntil(demo, "", 30000);
    EXPECT_EQ(demo.wait(5000), 0);
    EXPECT_TRUE(Contains(rest, "== done"));
    for (const char* title :
         {kHubTitle, "HALVRA_MECHANICAL_Hid", "Halvra Customize Software TrayNotifier"}) {
        EXPECT_EQ(FindWindow(title), 0u) << title;
    }
    lines.insert(lines.end(), rest.begin(), rest.end());
    ExpectNothingLeft(lines);
}

} // namespace
