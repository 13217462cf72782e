/*
 * Builds the text and colour of each tray notice from the loaded language strings and a profile
 * descriptor. The mode title comes from a format string in the notice strings section, filled with
 * the one-based mode number. A profile's colour is unpacked from the descriptor's packed value.
 * Notices without a profile carry no colour, so the window draws no disc for them.
 */
#include "NoticeContent.h"

#include "platform/base/Format.h"
#include "platform/base/Text.h"
#include "ui/skin/NoticeLayout.h"
#include "ui/strings/LanguageStrings.h"

namespace traynotifier {
namespace {

std::u16string mode_title(LanguageStrings& strings, int mode) {
    // The mode is zero-based while the shown number is not, so mode 0 is filled in as 1.
    return platform::format(
        strings.Lookup(notice_layout::kStringsSection, notice_layout::kModeText), mode + 1);
}

} // namespace

platform::Color profile_colour(uint32_t colour) {
    // The low byte is red, the next green and the third blue, and the top byte is ignored. For
    // example, 0x00336699 gives rgb(0x99, 0x66, 0x33).
    return platform::rgb(static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                         static_cast<uint8_t>(colour >> 16));
}

NoticeContent mode_notice(LanguageStrings& strings, int mode, const tagPROFILE_ICONINFO& profile) {
    return {mode_title(strings, mode), std::u16string(platform::array_text(profile.ProfileName)),
            profile_colour(profile.ProfileColor)};
}

NoticeContent plug_notice(LanguageStrings& strings, bool plugged, int mode,
                          const tagPROFILE_ICONINFO& profile) {
    using namespace notice_layout;
    if (!plugged) {
        // A disconnection notice has only a title, with an empty detail and no colour.
        return {strings.Lookup(kStringsSection, kDisconnectedText), {}, std::nullopt};
    }
    // The detail joins the mode title and the profile name with a middle dot between spaces.
    return {strings.Lookup(kStringsSection, kConnectedText),
            mode_title(strings, mode) + u" \u00B7 " +
                std::u16string(platform::array_text(profile.ProfileName)),
            profile_colour(profile.ProfileColor)};
}

NoticeContent hub_failed_notice(LanguageStrings& strings) {
    using namespace notice_layout;
    return {strings.Lookup(kStringsSection, kHubFailedText),
            strings.Lookup(kStringsSection, kHubFailedDetailText), std::nullopt};
}

} // namespace traynotifier
