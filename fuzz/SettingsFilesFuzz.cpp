// Reads arbitrary bytes as a profile file and as a macro file. Neither read may crash, and the
// records must come out clamped: every value in range, every count within its area and every
// text terminated.
#include "platform/base/Path.h"
#include "platform/system/PrivateProfile.h"
#include "settings/Defaults.h"
#include "settings/MacroEvents.h"
#include "settings/MacroFile.h"
#include "settings/ProfileFile.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

const std::string& Folder() {
    static const TempFolder temp;
    // Runs once per process: durable writes are switched off before the temporary folder is first
    // handed out, so every read and write below uses that setting.
    static const std::string folder = [] {
        platform::profile::set_durable_writes(false);
        return temp.folder();
    }();
    return folder;
}

// A new file each time, renamed into place, so no cached read of an earlier input answers.
void Store(const std::string& path, const uint8_t* data, size_t size) {
    // The stream is a temporary that is closed at the end of this statement, so its bytes are
    // flushed before the rename.
    std::ofstream(path + ".new", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::filesystem::rename(path + ".new", path);
}

// Checks only the last unit, so a text passes whenever its final element is zero, whatever comes
// before it.
template <size_t N>
void CheckTerminated(const char16_t (&text)[N]) {
    if (text[N - 1] != u'\0') {
        std::abort();
    }
}

void CheckProfile(const tagPROFILE_DATA& p) {
    for (size_t i = 0; i < kPerformanceCount; ++i) {
        // Each performance byte has its own maximum, looked up by the same index.
        if (p.performance.bytes[i] > settings::kPerformanceMaximum[i]) {
            std::abort();
        }
    }
    // The light settings are read as raw bytes, and every byte must be 0 or 1.
    const auto* light = reinterpret_cast<const uint8_t*>(&p.light);
    for (size_t i = 0; i < sizeof p.light; ++i) {
        if (light[i] > 1) {
            std::abort();
        }
    }
    for (const auto& link : p.linkExe) {
        CheckTerminated(link);
    }
    // Walks the button records from keys up to the end of gKeys, bounding each event count and
    // checking its three texts.
    for (const tagBUTTON_INFO* key = p.keys; key != std::end(p.gKeys); ++key) {
        if (key->eventCount > kMacroEventCount) {
            std::abort();
        }
        CheckTerminated(key->programPath);
        CheckTerminated(key->iconPath);
        CheckTerminated(key->macroName);
    }
}

void FuzzProfile(const uint8_t* data, size_t size) {
    Store(Folder() + "Fuzzed.ini", data, size);
    auto profile = std::make_unique<tagPROFILE_DATA>();
    settings::ResetProfileData(*profile);
    // Left uninitialised, so the check below passes only if ReadLinkedPrograms terminates every
    // entry itself.
    char16_t links[kLinkedProgramCount][kTextUnits];
    settings::ReadLinkedPrograms(u"Fuzzed", links, platform::path::from_native(Folder()));
    for (const auto& link : links) {
        CheckTerminated(link);
    }
    settings::ReadProfile(u"Fuzzed", *profile, platform::path::from_native(Folder()));
    // The range checks apply to the clamped record, not to what ReadProfile alone produced.
    settings::ClampProfileData(*profile, false);
    CheckProfile(*profile);
}

void FuzzMacro(const uint8_t* data, size_t size) {
    const std::string path = Folder() + "Fuzzed.macro";
    Store(path, data, size);
    MacroRecord record{};
    const int count = settings::ReadMacroFile(platform::path::from_native(path), record);
    // The returned count must lie between zero and the number of non-empty events that were
    // actually filled in.
    if (count < 0 || count > settings::CountNonEmpty(record.events)) {
        std::abort();
    }
    CheckTerminated(record.iconPath);
    // The result is discarded; this call only has to get through any file.
    settings::ReadMacroIconInfo(platform::path::from_native(path));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The same bytes are read as both kinds of file.
    FuzzProfile(data, size);
    FuzzMacro(data, size);
    return 0;
}
