#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What "halvra status" and "halvra profiles" report, read from the settings files without
// writing them, and its text and JSON forms.
namespace halvra {

struct Status {
    bool agent_running = false;
    bool plugged = false;
    std::string firmware; // as the agent wrote it; empty when never connected
    int mode = 0;         // 0 … 2
    std::string profile;  // the current mode's profile name, UTF-8
    uint32_t colour = 0;  // 0x00BBGGRR
    int polling_index = 3;
    int key_mode = 0; // 0 six-key, 1 N-key rollover
};

// Profiles and modes are numbered for the user from 1 in every output; the records count from 0.
struct ProfileLine {
    int32_t id = 0;   // the list position, from 0
    std::string name; // UTF-8
    uint32_t colour = 0;
    std::vector<int> modes; // the modes (0 … 2) that use the profile
};

Status read_status(bool agent_running);
std::vector<ProfileLine> read_profiles();

// "#RRGGBB" of a 0x00BBGGRR colour.
std::string colour_text(uint32_t colour);
// The polling rate of an index 0 … 3 in reports per second (125, 250, 500, 1000).
int polling_hz(int polling_index);

std::string status_text(const Status& status);
std::string status_json(const Status& status);
std::string profiles_text(const std::vector<ProfileLine>& profiles);
std::string profiles_json(const std::vector<ProfileLine>& profiles);

} // namespace halvra
