#pragma once

#include <chrono>

// The keyboard's agent as the hub finds it before it decides which device to show.
enum class AgentState {
    running, // it ran already, or it was started and showed its window in time
    missing, // none runs and none could be started
};

// Makes sure the keyboard's agent runs: when none does, starts the one installed with the suite
// and waits, at most for patience, until it has its window and has reported the keyboard
// plugged. A keyboard that is not connected thus costs the whole wait, never a wrong warning.
AgentState EnsureAgent(std::chrono::milliseconds patience);
