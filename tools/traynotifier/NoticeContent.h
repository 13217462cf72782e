#pragma once

#include "platform/gfx/Geometry.h"
#include "settings/Records.h"

#include <optional>
#include <string>

class LanguageStrings;

namespace traynotifier {

// What one notice says: a title, a line below it and the profile's colour.
struct NoticeContent {
    std::u16string title;
    std::u16string detail;
    std::optional<platform::Color> colour; // no disc when absent

    friend bool operator==(const NoticeContent&, const NoticeContent&) = default;
};

// The colour of a profile descriptor (0x00BBGGRR).
platform::Color profile_colour(uint32_t colour);
// "Mode 2" over the profile's name, with its colour.
NoticeContent mode_notice(LanguageStrings& strings, int mode, const tagPROFILE_ICONINFO& profile);
// "Keyboard connected" over "Mode 2 · <profile>", or "Keyboard disconnected" alone.
NoticeContent plug_notice(LanguageStrings& strings, bool plugged, int mode,
                          const tagPROFILE_ICONINFO& profile);

// "DeviceHub did not start" over what to do about it.
NoticeContent hub_failed_notice(LanguageStrings& strings);

} // namespace traynotifier
