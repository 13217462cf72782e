/*
 * Checks the defaults that ResetSettings and ResetProfileData give, and how ClampSettings and
 * ClampProfileData replace out-of-range values. Each test puts a record on the heap and fills it
 * with junk, with bytes just past a limit, or with defaults it then edits. It passes the record
 * through the function under test and compares it field by field or byte for byte. Table-driven
 * tests reset the record before each case, so a value left by the previous case cannot hide a
 * failure.
 */
#include "settings/Defaults.h"

#include "platform/base/Text.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

using settings::ClampProfileData;
using settings::ClampSettings;

// True when every byte of the range equals value; an empty range gives true, as std::all_of does.
bool AllBytes(const void* data, size_t size, uint8_t value) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::all_of(bytes, bytes + size, [value](uint8_t b) { return b == value; });
}

// Copies the performance bytes into a vector so a whole expected row compares in one EXPECT_EQ.
std::vector<uint8_t> Performance(const tagPROFILE_DATA& p) {
    return {std::begin(p.performance.bytes), std::end(p.performance.bytes)};
}

TEST(Defaults, ResetSettingsGivesEveryFieldItsDefault) {
    auto settings = std::make_unique<tagMECHANICAL_SETTING>();
    // Filling with 0xAB first makes any field ResetSettings leaves alone show up as 0xAB, rather
    // than passing by chance on zeroed memory.
    std::memset(settings.get(), 0xAB, sizeof *settings);
    settings::ResetSettings(*settings);

    EXPECT_EQ(settings->mode, 0);
    EXPECT_EQ(settings->pollingRate, 3);
    EXPECT_EQ(settings->keyMode, 0);
    EXPECT_EQ(settings->syncMode, 0);
    // ProfileID counts from 0 while the default names count from 1.
    const char16_t* names[] = {u"Profile 1", u"Profile 2", u"Profile 3"};
    for (int m = 0; m < 3; ++m) {
        const tagPROFILE_ICONINFO& d = settings->descriptors[m];
        EXPECT_EQ(d.ProfileID, m);
        EXPECT_EQ(platform::array_text(d.ProfileName), names[m]);
        EXPECT_EQ(platform::array_text(d.ProfileIconName), u"");
        EXPECT_EQ(d.ProfileColor, 0xFFu);
        EXPECT_EQ(d.ProfileBright, 0);
        // Text arrays are zero after the name, so records compare and store byte for byte.
        EXPECT_TRUE(AllBytes(d.ProfileName + 9, sizeof d.ProfileName - 18, 0));
    }
    const tagPROFILE_DATA& p = settings->profile;
    // Every light byte defaults to 1, which is also the most a light byte may hold after clamping.
    EXPECT_TRUE(AllBytes(&p.light, sizeof p.light, 1));
    EXPECT_EQ(Performance(p), (std::vector<uint8_t>{3, 0, 0, 1, 0}));
    EXPECT_TRUE(AllBytes(p.keys, sizeof p.keys, 0));
    EXPECT_TRUE(AllBytes(p.gKeys, sizeof p.gKeys, 0));
    EXPECT_TRUE(AllBytes(p.linkExe, sizeof p.linkExe, 0));
}

TEST(Defaults, ClampPerformanceBytesAboveRangeFallBackToDefaults) {
    struct Case {
        std::vector<uint8_t> read;
        std::vector<uint8_t> held;
    };
    // The maxima are 3, 3, 4, 3, 3; a byte above its maximum comes back as its default from 3, 0,
    // 0, 1, 0.
    const Case cases[] = {
        {{9, 9, 9, 9, 9}, {3, 0, 0, 1, 0}},
        {{3, 3, 4, 3, 3}, {3, 3, 4, 3, 3}}, // every maximum is kept
        {{4, 4, 5, 4, 4}, {3, 0, 0, 1, 0}}, // one above each maximum
        {{0, 1, 2, 0, 2}, {0, 1, 2, 0, 2}},
    };
    auto profile = std::make_unique<tagPROFILE_DATA>();
    for (const Case& c : cases) {
        // Resets before each case so every case starts from the same record.
        settings::ResetProfileData(*profile);
        std::copy(c.read.begin(), c.read.end(), profile->performance.bytes);
        // With false the record is only clamped; the last profile test shows that true also puts
        // the defaults back.
        ClampProfileData(*profile, false);
        EXPECT_EQ(Performance(*profile), c.held);
    }
}

TEST(Defaults, ClampLightBytesAboveOneBecomeOne) {
    auto profile = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*profile);
    // The bytes are spread over the light record, up to keys[108], to show the rule holds across
    // all of it; a 0 must stay 0.
    profile->light.switches[0] = 2;
    profile->light.switches[1] = 0;
    profile->light.flags7[6] = 0xFF;
    profile->light.keys[108] = 7;
    ClampProfileData(*profile, false);
    EXPECT_EQ(profile->light.switches[0], 1);
    EXPECT_EQ(profile->light.switches[1], 0);
    EXPECT_EQ(profile->light.flags7[6], 1);
    EXPECT_EQ(profile->light.keys[108], 1);
}

TEST(Defaults, ClampKeepsKeyAssignmentsWithinTheirFields) {
    auto profile = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*profile);
    // Overfills one key: 200 events where 80 is the limit, and both text arrays with no
    // terminating zero.
    tagBUTTON_INFO& key = profile->keys[5];
    key.kind = KeyKind::function;
    key.functionCode = 0x200;
    key.eventCount = 200;
    std::fill(std::begin(key.programPath), std::end(key.programPath), u'x');
    std::fill(std::begin(key.macroName), std::end(key.macroName), u'm');
    profile->gKeys[5].eventCount = 81;
    std::fill(std::begin(profile->linkExe[2]), std::end(profile->linkExe[2]), u'p');
    // 80 is the limit itself and must be kept.
    profile->keys[6].eventCount = 80;

    ClampProfileData(*profile, false);
    // eventCount is capped at 80 rather than reset, and each text array ends with a zero, leaving
    // 259 and 49 characters.
    EXPECT_EQ(key.eventCount, 80);
    EXPECT_EQ(platform::array_text(key.programPath).size(), 259u);
    EXPECT_EQ(platform::array_text(key.macroName).size(), 49u);
    EXPECT_EQ(profile->gKeys[5].eventCount, 80);
    EXPECT_EQ(platform::array_text(profile->linkExe[2]).size(), 259u);
    EXPECT_EQ(profile->keys[6].eventCount, 80);
    // The function code stays as set even though it is a macro code; clamping does not change it.
    EXPECT_EQ(key.functionCode, 0x200);
}

TEST(Defaults, ClampWithResetRestoresLightPerformanceLinksAndKeys) {
    auto profile = std::make_unique<tagPROFILE_DATA>();
    // Every byte 0x02 puts light bytes above 1 but leaves performance bytes in range and still not
    // at their defaults, so only the reset, not the clamping, can make the record equal the
    // defaults.
    std::memset(profile.get(), 0x02, sizeof *profile);
    ClampProfileData(*profile, true);

    auto expected = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*expected);
    EXPECT_EQ(std::memcmp(profile.get(), expected.get(), sizeof *profile), 0);
}

TEST(Defaults, ClampSettingsReplacesValuesOutOfRange) {
    struct Case {
        uint8_t mode, polling, keyMode, sync;
        uint8_t heldMode, heldPolling, heldKeyMode, heldSync;
    };
    // The maxima are mode 2, polling 3, keyMode 1 and sync 1; anything above falls back to the
    // defaults 0, 3, 0, 0, while values in range, including 0, are kept.
    const Case cases[] = {
        {2, 3, 1, 1, 2, 3, 1, 1},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {3, 4, 2, 2, 0, 3, 0, 0},
        {255, 255, 255, 255, 0, 3, 0, 0}, // a negative number in the file
    };
    auto settings = std::make_unique<tagMECHANICAL_SETTING>();
    for (const Case& c : cases) {
        settings::ResetSettings(*settings);
        settings->mode = c.mode;
        settings->pollingRate = c.polling;
        settings->keyMode = c.keyMode;
        settings->syncMode = c.sync;
        ClampSettings(*settings);
        EXPECT_EQ(settings->mode, c.heldMode);
        EXPECT_EQ(settings->pollingRate, c.heldPolling);
        EXPECT_EQ(settings->keyMode, c.heldKeyMode);
        EXPECT_EQ(settings->syncMode, c.heldSync);
    }
}

} // namespace
