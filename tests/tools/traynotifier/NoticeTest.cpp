#include "NoticeContent.h"
#include "NoticeTracker.h"
#include "platform/base/Path.h"
#include "platform/base/Text.h"
#include "ui/strings/LanguageStrings.h"

#include <gtest/gtest.h>

namespace {

using namespace traynotifier;

TEST(NoticeTracker, EachModeChangeIsAnnouncedOnce) {
    NoticeTracker tracker(0, false);
    // A broadcast request comes before the agent writes the file: the file's change is the same.
    EXPECT_EQ(tracker.on_mode_request(2), 2);
    EXPECT_EQ(tracker.on_file_mode(0), std::nullopt); // not written yet
    EXPECT_EQ(tracker.on_file_mode(2), std::nullopt);
    // A change nobody broadcast (sync mode off) shows in the file alone.
    EXPECT_EQ(tracker.on_file_mode(1), 1);
    EXPECT_EQ(tracker.on_file_mode(1), std::nullopt);
    // A mode key pressed for the current mode is still shown; invalid requests never are.
    EXPECT_EQ(tracker.on_mode_request(1), 1);
    EXPECT_EQ(tracker.on_mode_request(3), std::nullopt);
    EXPECT_EQ(tracker.on_mode_request(-1), std::nullopt);
}

TEST(NoticeTracker, PlugNoticesOnlyForChanges) {
    NoticeTracker tracker(0, false);
    EXPECT_TRUE(tracker.on_plug(true));
    EXPECT_FALSE(tracker.on_plug(true));
    EXPECT_TRUE(tracker.on_plug(false));
}

// The texts come from the generated strings file beside the program.
TEST(NoticeContent, TextsAndColourFromTheStringsFileAndTheProfile) {
    LanguageStrings strings;
    ASSERT_TRUE(strings.Load(platform::path::from_native(HALVRA_STAGE_PROGRAMS)));
    tagPROFILE_ICONINFO profile{};
    platform::copy_to_array(profile.ProfileName, u"Racing");
    profile.ProfileColor = 0x00FF8000; // blue 0xFF, green 0x80, red 0

    const NoticeContent mode = mode_notice(strings, 1, profile);
    EXPECT_EQ(mode, (NoticeContent{u"Mode 2", u"Racing", platform::rgb(0x00, 0x80, 0xFF)}));
    const NoticeContent plugged = plug_notice(strings, true, 0, profile);
    EXPECT_EQ(plugged.title, u"Keyboard connected");
    EXPECT_EQ(plugged.detail, u"Mode 1 \u00B7 Racing");
    EXPECT_EQ(plug_notice(strings, false, 0, profile),
              (NoticeContent{u"Keyboard disconnected", u"", std::nullopt}));
}

} // namespace
