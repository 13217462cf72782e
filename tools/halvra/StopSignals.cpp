/*
 * Catches SIGINT, SIGTERM and SIGHUP for the lifetime of one StopSignals. The constructor installs
 * Note, which only records the signal number in caught_signal, and saves the old actions in
 * previous for the destructor to restore. EndIfCaught restores the default action and raises the
 * noted signal.
 */
#include "StopSignals.h"

#include <array>
#include <csignal>

namespace halvra {
namespace {

constexpr std::array kSignals = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t caught_signal = 0;
std::array<struct sigaction, kSignals.size()> previous{};

void Note(int signal) {
    caught_signal = signal;
}

} // namespace

StopSignals::StopSignals() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], &action, &previous[i]);
    }
}

StopSignals::~StopSignals() {
    for (size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], &previous[i], nullptr);
    }
}

bool StopSignals::Caught() {
    return caught_signal != 0;
}

void StopSignals::EndIfCaught() {
    const int signal = caught_signal;
    if (signal == 0) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    std::raise(signal);
}

} // namespace halvra
