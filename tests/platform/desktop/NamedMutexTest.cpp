/*
 * Checks NamedMutex, a lock named by a string and kept through a lock file in a given folder:
 * construction tries to take it, and state() or owned() tells whether this object holds it or
 * another holder does. Tests cover a second holder in the same process, a forked child that exits
 * without releasing, a program exec'd by the holder, and how names map to lock file names.
 */
#include "platform/desktop/NamedMutex.h"

#include "platform/base/Path.h"
#include "tests/support/TempFolder.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::desktop::NamedMutex;

namespace {

class NamedMutexTest : public ::testing::Test {
protected:
    std::u16string folder16() const { return platform::path::from_native(temp.path().string()); }
    TempFolder temp;
    // Declared after temp, so temp is built first and its path can be read here.
    const std::string folder = temp.path().string();
};

} // namespace

TEST_F(NamedMutexTest, TheFirstHolderWinsUntilItLetsGo) {
    auto first = std::make_unique<NamedMutex>(u"HALVRA_MECHANICAL_MUTEX", folder16());
    EXPECT_EQ(first->state(), NamedMutex::State::owned);
    NamedMutex second(u"HALVRA_MECHANICAL_MUTEX", folder16());
    // Even within one process, a second object with the same name is refused while the first holds
    // it.
    EXPECT_EQ(second.state(), NamedMutex::State::held_elsewhere);
    NamedMutex other_name(u"ANOTHER_MUTEX", folder16());
    EXPECT_TRUE(other_name.owned());
    // Destroying the holder releases the name for the next one.
    first.reset();
    NamedMutex third(u"HALVRA_MECHANICAL_MUTEX", folder16());
    EXPECT_TRUE(third.owned());
}

TEST_F(NamedMutexTest, AnotherProcessIsRefusedAndAHolderThatEndsReleasesIt) {
    NamedMutex held(u"HALVRA_MECHANICAL_MUTEX", folder16());
    ASSERT_TRUE(held.owned());
    const pid_t child = fork();
    if (child == 0) {
        NamedMutex refused(u"HALVRA_MECHANICAL_MUTEX", folder16());
        // _exit runs no destructors, so neither object here releases its lock; the parent taking
        // ABANDONED afterwards shows the lock ends with the process.
        auto* abandoned = new NamedMutex(u"ABANDONED", folder16()); // never released
        // Exit status 0 only when the child was refused the held name and still got the free one.
        _exit(refused.state() == NamedMutex::State::held_elsewhere && abandoned->owned() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(NamedMutex(u"ABANDONED", folder16()).owned());
}

TEST_F(NamedMutexTest, ProgramsStartedByTheHolderDoNotKeepIt) {
    auto held = std::make_unique<NamedMutex>(u"HALVRA_MECHANICAL_MUTEX", folder16());
    int ready[2];
    // With O_CLOEXEC the write end closes in the child when exec succeeds, so end of file in the
    // parent means sleep is running.
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sleep", "sleep", "30", nullptr);
        _exit(127);
    }
    // The parent's own write end must close too, or read would never see end of file.
    close(ready[1]);
    char byte;
    EXPECT_EQ(read(ready[0], &byte, 1), 0) << "the pipe closes when the child has started sleep";
    close(ready[0]);
    // Releasing while sleep still runs; taking the name again then shows the exec'd program does
    // not keep it.
    held.reset();
    EXPECT_TRUE(NamedMutex(u"HALVRA_MECHANICAL_MUTEX", folder16()).owned());
    // Kills and reaps sleep so no process outlives the test.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

TEST(NamedMutexNames, BecomeSafeFileNames) {
    EXPECT_EQ(NamedMutex::lock_file_name(u"HALVRA_MECHANICAL_MUTEX"),
              "halvra-HALVRA_MECHANICAL_MUTEX.lock");
    // Backslash and slash each become '_', so the name stays a single file name and ".." can no
    // longer step out of the folder.
    EXPECT_EQ(NamedMutex::lock_file_name(u"Global\\a/../b"), "halvra-Global_a_.._b.lock");
}
