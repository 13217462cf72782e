#pragma once

#include <cstdint>
#include <string>

// How the halvra tool reaches BoardAgent: only through its window messages, the sync
// broadcast and the settings files, as the settings plug-in does.
namespace halvra {

enum class AgentAnswer {
    done,
    no_display,  // no X11 display to find the agent on
    not_running, // no agent window
    timed_out,
};

// Connects to the X11 display named by $DISPLAY; false when there is none. Call once before
// the others.
bool connect_display();
// Why there is no display, in one line for the user ("$DISPLAY is not set", "cannot open the
// X11 display \":7\""); empty when connected.
std::string display_problem();
bool agent_running();

// Broadcasts the sync request for mode (0 … 2), which the agent follows like any device
// program's, and waits until the main configuration file names that mode.
AgentAnswer switch_mode(int mode, uint32_t timeout_ms);
// Asks the agent for a full upload and waits for its "finished" message to the wait window,
// which this tool makes for the time of the request.
AgentAnswer full_upload(uint32_t timeout_ms);
// Tells the agent and an open settings page that a restore replaced the settings files: the
// agent reloads and uploads them, the page reads them anew. Does not wait; answers whether the
// agent was told.
AgentAnswer announce_restore();

// Disconnects, sending what is queued.
void disconnect_display();

} // namespace halvra
