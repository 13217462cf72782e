#pragma once

#include <cstdint>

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
bool agent_running();

// Broadcasts the sync request for mode (0 … 2), which the agent follows like any device
// program's, and waits until the main configuration file names that mode.
AgentAnswer switch_mode(int mode, uint32_t timeout_ms);
// Asks the agent for a full upload and waits for its "finished" message to the wait window,
// which this tool makes for the time of the request.
AgentAnswer full_upload(uint32_t timeout_ms);
// Asks the agent to reload the files and upload them, without waiting.
AgentAnswer request_reload();

// Disconnects, sending what is queued.
void disconnect_display();

} // namespace halvra
