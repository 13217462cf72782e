#include "StopSignals.h"

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A Ctrl-C or SIGTERM during a restore is noted, not fatal, so the restore can clean up; then
// it ends the process as the signal would have.
TEST(HalvraStopSignals, ASignalIsNotedThenEndsTheProcess) {
    EXPECT_EXIT(
        {
            halvra::StopSignals signals;
            std::raise(SIGTERM);
            std::raise(SIGINT);
            if (!halvra::StopSignals::Caught()) {
                std::exit(3);
            }
            signals.EndIfCaught();
            std::exit(4);
        },
        testing::KilledBySignal(SIGINT), "");
}

} // namespace
