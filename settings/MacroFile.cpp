/*
 * Reads and writes one macro record in the [Setting] section of a macro file. Writing goes through
 * a single batch, so every key lands in one commit. Reading fills the record field by field and
 * returns how many steps to use.
 */
#include "settings/MacroFile.h"

#include "platform/base/Text.h"
#include "platform/system/PrivateProfile.h"
#include "settings/MacroEvents.h"

#include <algorithm>
#include <cstring>

namespace settings {
namespace {

namespace profile = platform::profile;

constexpr std::u16string_view kSection = u"Setting";
constexpr std::u16string_view kEventsKey = u"MacroSetting_0";

} // namespace

bool WriteMacroFile(const MacroRecord& record, std::u16string_view path) {
    profile::Batch batch(path);
    batch.write_text(kSection, u"MacroFilePath", platform::array_text(record.filePath));
    batch.write_text(kSection, u"MacroIconPath", platform::array_text(record.iconPath));
    // The count is derived from the event area itself rather than stored separately by the caller.
    batch.write_int(kSection, u"Count", CountNonEmpty(record.events));
    batch.write_int(kSection, u"ReaptTimes", record.repeat);
    batch.write_struct(kSection, kEventsKey, record.events, sizeof record.events);
    return batch.commit();
}

int ReadMacroFile(std::u16string_view path, MacroRecord& record) {
    // A missing value reads as 0, which PlaybackFor maps to mode 4.
    record.repeat = static_cast<uint16_t>(profile::read_int(path, kSection, u"ReaptTimes", 0));
    platform::copy_to_array(record.iconPath, profile::read_text(path, kSection, u"MacroIconPath"));
    if (!profile::read_struct(path, kSection, kEventsKey, record.events, sizeof record.events)) {
        // A failed read may leave part of the area written, so it is zeroed as a whole.
        std::memset(record.events, 0, sizeof record.events);
    }
    const int count = profile::read_int(path, kSection, u"Count", 0);
    // For example, Count 50 with 12 non-empty slots gives 12, and Count -3 gives 0.
    return std::clamp(count, 0, CountNonEmpty(record.events));
}

MacroIconInfo ReadMacroIconInfo(std::u16string_view path) {
    return {profile::read_text(path, kSection, u"MacroIconPath"),
            profile::read_text(path, kSection, u"MacroIconName")};
}

} // namespace settings
