// Saving and loading a full profile: all 115 key records hold a macro of 80 steps, with program
// and icon paths, as the largest profile a user can make. Writes are not flushed to disk.
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "platform/system/PrivateProfile.h"
#include "settings/Defaults.h"
#include "settings/FunctionCodes.h"
#include "settings/MacroEvents.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"
#include "tests/support/XdgSandbox.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Makes the user folders inside the sandbox and turns off durable writes for every profile write
// that follows.
class TemporaryRoaming {
public:
    TemporaryRoaming() {
        settings::PrepareUserFolders();
        platform::profile::set_durable_writes(false);
    }

private:
    // Members are built before the constructor body runs, so the sandbox already exists when the
    // folders are prepared.
    XdgSandbox sandbox_;
};

void FillFullProfile(tagPROFILE_DATA& profile) {
    // Starts from defaults, so fields not set below keep their default values.
    settings::ResetProfileData(profile);
    for (int i = 0; i < 3; ++i) {
        platform::copy_to_array(profile.linkExe[i],
                                u"/usr/games/a-linked-program-with-a-long-name");
    }
    // Walks from the first record of keys through the last of gKeys as one run.
    for (tagBUTTON_INFO* key = profile.keys; key != std::end(profile.gKeys); ++key) {
        key->kind = KeyKind::function;
        key->functionCode = settings::kFirstMacroFunctionCode;
        platform::copy_to_array(key->programPath, u"/usr/bin/some-program");
        platform::copy_to_array(key->iconPath, u"/home/user/pictures/macro-icon.bmp");
        platform::copy_to_array(key->macroName, u"A macro name");
        key->repeat = 3;
        key->eventCount = kMacroEventCount;
        for (size_t e = 0; e < kMacroEventCount; ++e) {
            // Steps alternate between the two values of the first argument, each with 120, and the
            // last argument cycles through 4 to 43.
            key->events[e] = settings::KeyEvent(e % 2 == 0, 120, static_cast<uint8_t>(4 + e % 40));
        }
    }
}

void BM_SaveFullProfile(benchmark::State& state) {
    TemporaryRoaming roaming;
    auto profile = std::make_unique<tagPROFILE_DATA>();
    FillFullProfile(*profile);
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings::WriteProfile(u"Full", *profile));
    }
}
BENCHMARK(BM_SaveFullProfile)->Unit(benchmark::kMillisecond);

void BM_LoadFullProfile(benchmark::State& state) {
    TemporaryRoaming roaming;
    auto profile = std::make_unique<tagPROFILE_DATA>();
    FillFullProfile(*profile);
    // Written once before the loop, so every timed read finds the file.
    settings::WriteProfile(u"Full", *profile);
    for (auto _ : state) {
        // Each pass resets to defaults first, so fields read in an earlier pass do not carry over,
        // and the clamp after the read is timed too.
        settings::ResetProfileData(*profile);
        benchmark::DoNotOptimize(settings::ReadProfile(u"Full", *profile));
        settings::ClampProfileData(*profile, false);
    }
}
BENCHMARK(BM_LoadFullProfile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
