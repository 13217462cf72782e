/*
 * Reads and writes the macro editor's three mode values as integers in the main configuration
 * file. Without a file path, reading gives all zeros and writing reports failure.
 */
#include "plugin/macros/EditorModes.h"

#include "platform/system/PrivateProfile.h"
#include "settings/UserFolder.h"

#include <string_view>

namespace {

constexpr std::u16string_view kSection = u"Setting";
constexpr std::u16string_view kMouseKey = u"Type";
constexpr std::u16string_view kDelayKey = u"Delay";
constexpr std::u16string_view kPlaybackKey = u"Type1";

} // namespace

MacroEditorModes ReadMacroEditorModes() {
    const std::u16string file = settings::ConfigFilePath();
    if (file.empty()) {
        return {};
    }
    namespace profile = platform::profile;
    // Each key falls back to 0 on its own, and the values fill the struct in member order: mouse,
    // delay, playback.
    return {profile::read_int(file, kSection, kMouseKey, 0),
            profile::read_int(file, kSection, kDelayKey, 0),
            profile::read_int(file, kSection, kPlaybackKey, 0)};
}

bool WriteMacroEditorModes(const MacroEditorModes& modes) {
    const std::u16string file = settings::ConfigFilePath();
    if (file.empty()) {
        return false;
    }
    // The batch gathers all three writes, and commit reports whether the file was actually
    // written.
    platform::profile::Batch batch(file);
    batch.write_int(kSection, kMouseKey, modes.mouse);
    batch.write_int(kSection, kDelayKey, modes.delay);
    batch.write_int(kSection, kPlaybackKey, modes.playback);
    return batch.commit();
}
