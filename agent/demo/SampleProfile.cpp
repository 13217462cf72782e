// Writes a sample profile for mode 1 ("Profile 1") into the per-user folder, as the settings
// plug-in would after the user reassigned a few keys: two single keys, a media key, a key
// combination and two macros. Used by scripts/demo.
#include "settings/Defaults.h"
#include "settings/MacroEvents.h"
#include "settings/ProfileFile.h"
#include "settings/UserFolder.h"

#include <cstdio>
#include <memory>

namespace {

tagBUTTON_INFO& Assign(tagPROFILE_DATA& profile, int index, int32_t code) {
    tagBUTTON_INFO& key = profile.keys[index];
    key.kind = KeyKind::function;
    key.functionCode = code;
    return key;
}

// Presses and releases each key in turn, 60 ms apart.
void Typing(tagBUTTON_INFO& key, std::initializer_list<uint8_t> codes, uint16_t repeat) {
    key.repeat = repeat;
    key.eventCount = 0;
    for (uint8_t code : codes) {
        key.events[key.eventCount++] = settings::KeyEvent(true, 60, code);
        key.events[key.eventCount++] = settings::KeyEvent(false, 60, code);
    }
}

} // namespace

int main() {
    if (!settings::PrepareUserFolders()) {
        std::fprintf(stderr, "halvra-sample-profile: cannot make the settings folders\n");
        return 1;
    }
    auto profile = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*profile);
    Assign(*profile, 1, 0x1D1).events[0] = settings::KeyEvent(true, 0, 0x04); // F1 sends A
    Assign(*profile, 2, 0x1D1).events[0] = settings::KeyEvent(true, 0, 0x05); // F2 sends B
    Assign(*profile, 50, 0x1C5);                       // Backslash: volume up
    tagBUTTON_INFO& copy = Assign(*profile, 3, 0x1D2); // Ctrl+C
    copy.eventCount = 4;
    copy.events[0] = settings::KeyEvent(true, 0, 0xE0);
    copy.events[1] = settings::KeyEvent(true, 0, 0x06);
    copy.events[2] = settings::KeyEvent(false, 0, 0x06);
    copy.events[3] = settings::KeyEvent(false, 0, 0xE0);
    Typing(Assign(*profile, 4, 0x200), {0x0B, 0x08, 0x0F, 0x0F, 0x12}, 1); // "hello"
    Typing(Assign(*profile, 5, 0x201), {0x1E, 0x1F}, 3);                   // "12" three times
    if (!settings::WriteProfile(u"Profile 1", *profile)) {
        std::fprintf(stderr, "halvra-sample-profile: cannot write the profile\n");
        return 1;
    }
    std::puts("sample profile written: F1=A, F2=B, Backslash=volume up, F3=Ctrl+C, "
              "F4=macro \"hello\", F5=macro \"12\" x3");
    return 0;
}
