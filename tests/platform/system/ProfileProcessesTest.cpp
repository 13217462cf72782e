// Profile files shared by several processes: no entry lost between concurrent writers, no file
// damaged by a writer that is killed.
#include "platform/system/PrivateProfile.h"
#include "tests/support/TempFolder.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::profile {
namespace {

std::u16string to16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// Runs body in a child process; its result becomes the exit status.
pid_t spawn(const std::function<bool()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        set_durable_writes(false); // a killed process loses nothing the page cache holds
        _exit(body() ? 0 : 1);
    }
    return pid;
}

int exit_status(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProfileProcesses, ConcurrentWritersOfDifferentKeysLoseNothing) {
    TempFolder folder;
    const std::u16string file = to16(folder.folder() + "config.ini");
    constexpr int kWrites = 150;
    auto writer = [&](const std::string& prefix) {
        return [&file, prefix] {
            bool all = true;
            for (int i = 0; i < kWrites; ++i) {
                all = write_int(file, u"Setting", to16(prefix + std::to_string(i)), i) && all;
            }
            return all;
        };
    };
    const pid_t first = spawn(writer("Agent"));
    const pid_t second = spawn(writer("Plugin"));
    EXPECT_EQ(exit_status(first), 0);
    EXPECT_EQ(exit_status(second), 0);

    EXPECT_EQ(key_names(file, u"Setting").size(), 2u * kWrites);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(read_int(file, u"Setting", to16("Agent" + std::to_string(i)), -1), i);
        EXPECT_EQ(read_int(file, u"Setting", to16("Plugin" + std::to_string(i)), -1), i);
    }
}

constexpr int kKeys = 100;
constexpr size_t kValueSize = 2786;

bool write_version(const std::u16string& file, char16_t letter) {
    Batch batch(file);
    for (int key = 0; key < kKeys; ++key) {
        batch.write_text(u"GROUP", to16("BUTTON_INFO_" + std::to_string(key)),
                         std::u16string(kValueSize, letter));
    }
    return batch.commit();
}

// Every key holds the same letter: the file is one whole version.
bool holds_one_version(const std::u16string& file) {
    const std::u16string first = read_text(file, u"GROUP", u"BUTTON_INFO_0");
    if (first.size() != kValueSize || first.find_first_not_of(first[0]) != std::u16string::npos) {
        return false;
    }
    for (int key = 1; key < kKeys; ++key) {
        if (read_text(file, u"GROUP", to16("BUTTON_INFO_" + std::to_string(key))) != first) {
            return false;
        }
    }
    return true;
}

TEST(ProfileProcesses, AKilledWriterLeavesThePreviousFileWhole) {
    TempFolder folder;
    const std::u16string file = to16(folder.folder() + "Game.ini");
    ASSERT_TRUE(write_version(file, u'W'));
    const size_t whole_size = file_bytes(folder.folder() + "Game.ini").size();
    std::mt19937 random(12345);
    for (int round = 0; round < 20; ++round) {
        const pid_t writer = spawn([&] {
            for (int i = 0;; ++i) {
                write_version(file, i % 2 ? u'X' : u'Y');
            }
            return true;
        });
        usleep(1000 + random() % 30000);
        kill(writer, SIGKILL);
        exit_status(writer);
        EXPECT_EQ(file_bytes(folder.folder() + "Game.ini").size(), whole_size) << round;
        EXPECT_TRUE(holds_one_version(file)) << round;
    }
    // The lock died with the writer: the next write goes through.
    EXPECT_TRUE(write_version(file, u'Z'));
    EXPECT_EQ(read_text(file, u"GROUP", u"BUTTON_INFO_7", u"", 2), u"Z");
}

} // namespace
} // namespace platform::profile
