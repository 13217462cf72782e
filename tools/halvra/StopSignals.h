#pragma once

// Ctrl-C, SIGTERM and SIGHUP while a backup or a restore runs: instead of ending the process
// in the middle of a write, the signal is noted, the work stops and cleans up (no hidden copy,
// no temporary file left), and then the noted signal ends the process as it would have.
namespace halvra {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether one of the signals came.
    static bool Caught();
    // Ends the process with the caught signal, if one came.
    void EndIfCaught();
};

} // namespace halvra
