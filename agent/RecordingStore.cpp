/*
 * Stores a macro the keyboard recorded on itself once the recording ends. Start remembers the
 * matrix position. Finish clears it before storing, so a second Finish, or one after Abandon,
 * stores nothing. Finish sends the instant position to the macro file and any other position to
 * the profile key it maps to, reading the macro block back over the driver first. Any failed
 * read-back ends with Stored::nothing.
 */
#include "agent/RecordingStore.h"

#include "agent/LayoutTables.h"
#include "agent/Peers.h"
#include "agent/Recording.h"
#include "platform/base/Text.h"
#include "settings/Defaults.h"
#include "settings/MacroFile.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"
#include "suite/DeviceProtocol.h"
#include "suite/Messages.h"

#include <memory>

namespace {

// Writes the one key into the profile file as it is now on disk, so that nothing else the file
// holds is replaced by the agent's older copy, and tells the settings page to reload the key.
void WriteRecordedKey(const tagMECHANICAL_SETTING& settings, bool g_key, int index,
                      const tagBUTTON_INFO& key) {
    const std::u16string_view name =
        platform::array_text(settings.descriptors[settings.mode].ProfileName);
    // Starts from defaults and then loads the file's current contents, so only this key differs
    // from what is on disk.
    auto stored = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*stored);
    settings::ReadProfile(name, *stored);
    settings::ClampProfileData(*stored, false);
    (g_key ? stored->gKeys[index] : stored->keys[index]) = key;
    settings::WriteProfile(name, *stored);
    agent::PostToSettingsPage(suite::kMsgRecordingStored, settings.mode,
                              (g_key ? 1 << 16 : 0) | index);
}

} // namespace

void RecordingStore::Abandon() {
    position_ = agent::kNoRecording;
}

RecordingStore::Stored RecordingStore::Finish(CUSBDriver& driver, tagMECHANICAL_SETTING& settings,
                                              KeyLayout layout) {
    const uint8_t position = position_;
    position_ = agent::kNoRecording;
    if (position == suite::kInstantRecordingPosition) {
        return StoreInstant(driver, settings.mode);
    }
    return position == agent::kNoRecording ? Stored::nothing
                                           : StoreKey(driver, settings, layout, position);
}

RecordingStore::Stored RecordingStore::StoreInstant(CUSBDriver& driver, int mode) {
    agent::MacroBlock block{};
    if (driver.ReadMacro(mode, suite::kInstantRecordingSlot, block) != 0) {
        return Stored::nothing;
    }
    const bool written =
        settings::WriteMacroFile(agent::InstantRecording(block), settings::InstantMacroPath());
    return written ? Stored::instantMacro : Stored::nothing;
}

RecordingStore::Stored RecordingStore::StoreKey(CUSBDriver& driver, tagMECHANICAL_SETTING& settings,
                                                KeyLayout layout, uint8_t position) {
    auto index = agent::KeyIndexAt(layout, position);
    // A position without an ordinary key is looked up as a G key; if it is neither, nothing is
    // stored.
    const bool g_key = !index;
    if (g_key) {
        index = agent::GKeyIndexAt(position);
    }
    if (!index) {
        return Stored::nothing;
    }
    const int mode = settings.mode;
    settings::KeyMatrix matrix{};
    if (driver.ReadKeyMatrix(mode, matrix) != 0) {
        // An unread matrix counts as all zero, so RecordingSlot falls back to the next free slot.
        matrix.fill(0);
    }
    agent::MacroBlock block{};
    const int slot = agent::RecordingSlot(settings.profile, matrix, position);
    if (driver.ReadMacro(mode, slot, block) != 0) {
        return Stored::nothing;
    }
    // The key is changed in the settings copy first, and then written to disk.
    tagBUTTON_INFO& key = g_key ? settings.profile.gKeys[*index] : settings.profile.keys[*index];
    agent::AssignRecording(key, block);
    WriteRecordedKey(settings, g_key, *index, key);
    return Stored::key;
}
