/*
 * Builds the status and profiles reports in two stages. read_status and read_profiles gather plain
 * Status and ProfileLine values from the settings and the config file. The text and JSON
 * formatters then turn those values into finished strings, adding 1 to every mode and profile
 * number. Shared helpers format colours, polling rates, mode lists and JSON strings, so both forms
 * agree.
 */
#include "StatusReport.h"

#include "platform/base/Text.h"
#include "platform/system/PrivateProfile.h"
#include "settings/ConfigFile.h"
#include "settings/Defaults.h"
#include "settings/UserFolder.h"
#include "suite/Limits.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace halvra {
namespace {

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Any key mode other than 1, not just 0, reads as six-key rollover; status_json makes the same
// split.
const char* key_mode_text(int key_mode) {
    return key_mode == 1 ? "N-key rollover" : "6-key rollover";
}

// Modes are stored from 0 and shown from 1: {0, 2} with "," gives "1,3", and an empty list gives
// an empty string.
std::string modes_text(const std::vector<int>& modes, const char* separator) {
    std::string out;
    for (const int mode : modes) {
        out += (out.empty() ? "" : separator) + std::to_string(mode + 1);
    }
    return out;
}

// Without the agent nobody knows whether the keyboard is plugged: null, as the text's "unknown".
const char* plugged_json(const Status& status) {
    if (!status.agent_running) {
        return "null";
    }
    return status.plugged ? "true" : "false";
}

} // namespace

Status read_status(bool agent_running) {
    // Starts from defaults, overlays what PeekSettings reads, and runs ClampSettings before
    // settings->mode is used to index descriptors.
    auto settings = std::make_unique<tagMECHANICAL_SETTING>();
    settings::ResetSettings(*settings);
    settings::PeekSettings(*settings);
    settings::ClampSettings(*settings);
    const std::u16string config = settings::ConfigFilePath();
    Status status;
    status.agent_running = agent_running;
    // Plug and FWVersion come straight from the config file's Setting section; a missing Plug
    // reads as 0, not plugged.
    status.plugged = platform::profile::read_int(config, u"Setting", u"Plug", 0) == 1;
    status.firmware =
        platform::utf16_to_utf8(platform::profile::read_text(config, u"Setting", u"FWVersion"));
    status.mode = settings->mode;
    const tagPROFILE_ICONINFO& current = settings->descriptors[settings->mode];
    status.profile = platform::utf16_to_utf8(platform::array_text(current.ProfileName));
    status.colour = current.ProfileColor;
    status.polling_index = settings->pollingRate;
    status.key_mode = settings->keyMode;
    return status;
}

std::vector<ProfileLine> read_profiles() {
    std::vector<ProfileLine> lines;
    for (const tagPROFILE_ICONINFO& descriptor : settings::ReadProfileList()) {
        ProfileLine line{descriptor.ProfileID,
                         platform::utf16_to_utf8(platform::array_text(descriptor.ProfileName)),
                         descriptor.ProfileColor,
                         {}};
        // Each profile asks every mode which profile id it uses, so a profile in no mode gets an
        // empty list and one profile can collect several modes.
        for (int mode = 0; mode < static_cast<int>(suite::kModeCount); ++mode) {
            if (settings::ReadModeProfileID(mode) == descriptor.ProfileID) {
                line.modes.push_back(mode);
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string colour_text(uint32_t colour) {
    // The low byte is red: 0x00336699 prints as "#996633". The buffer holds the seven characters
    // plus the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF,
                  (colour >> 16) & 0xFF);
    return text;
}

int polling_hz(int polling_index) {
    // Clamping keeps the shift between 0 and 3: index 0 gives 1000 >> 3 = 125, index 2 gives 500,
    // and any index above 3 reports 1000 Hz.
    return 1000 >> (3 - std::clamp(polling_index, 0, 3));
}

std::string status_text(const Status& status) {
    const bool known = status.agent_running;
    std::string out;
    out += std::string("agent:     ") + (known ? "running" : "not running") + "\n";
    out += std::string("keyboard:  ") +
           (!known           ? "unknown (the agent is not running)"
            : status.plugged ? "plugged"
                             : "not plugged") +
           "\n";
    // A firmware of a single space is shown like no firmware, as "-"; status_json turns it into an
    // empty string.
    out += "firmware:  " +
           (status.firmware.empty() || status.firmware == " " ? "-" : status.firmware) + "\n";
    out += "mode:      " + std::to_string(status.mode + 1) + "\n";
    out += "profile:   " + status.profile + " (" + colour_text(status.colour) + ")\n";
    out += "polling:   " + std::to_string(polling_hz(status.polling_index)) + " Hz\n";
    out += std::string("key mode:  ") + key_mode_text(status.key_mode) + "\n";
    return out;
}

std::string status_json(const Status& status) {
    const std::string firmware = status.firmware == " " ? "" : status.firmware;
    return std::string("{\"agent\":") + (status.agent_running ? "true" : "false") +
           ",\"plugged\":" + plugged_json(status) + ",\"firmware\":" + json_string(firmware) +
           ",\"mode\":" + std::to_string(status.mode + 1) +
           ",\"profile\":" + json_string(status.profile) +
           ",\"colour\":" + json_string(colour_text(status.colour)) +
           ",\"polling_hz\":" + std::to_string(polling_hz(status.polling_index)) +
           ",\"key_mode\":" + json_string(status.key_mode == 1 ? "nkey" : "6key") + "}\n";
}

std::string profiles_text(const std::vector<ProfileLine>& profiles) {
    std::string out = "NO  MODES  COLOUR   NAME\n";
    for (const ProfileLine& line : profiles) {
        char head[32];
        // The number column is the list position plus 1, and a profile used by no mode shows "-"
        // in the MODES column.
        std::snprintf(head, sizeof head, "%-3d %-6s %s  ", line.id + 1,
                      line.modes.empty() ? "-" : modes_text(line.modes, ",").c_str(),
                      colour_text(line.colour).c_str());
        out += head + line.name + "\n";
    }
    return out;
}

std::string profiles_json(const std::vector<ProfileLine>& profiles) {
    std::string out = "[";
    for (const ProfileLine& line : profiles) {
        // The out.size() > 1 test puts a comma before every object except the first, since out
        // holds only "[" until then. modes stays a JSON array of numbers from 1, empty for an
        // unused profile.
        out += std::string(out.size() > 1 ? "," : "") +
               "{\"number\":" + std::to_string(line.id + 1) +
               ",\"name\":" + json_string(line.name) +
               ",\"colour\":" + json_string(colour_text(line.colour)) + ",\"modes\":[" +
               modes_text(line.modes, ",") + "]}";
    }
    return out + "]\n";
}

} // namespace halvra
