/*
 * Replaces the handlers of the closing signals with one that only sets a flag, which the run polls
 * between frames.
 */
#include "app/lib/CloseSignals.h"

#include <array>
#include <csignal>

namespace crayvelle {

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t received = 0;
// Shared by the whole file, so two CloseSignals must not overlap: the second would save Note as
// the handler to restore.
std::array<struct sigaction, kSignals.size()> previous{};

void Note(int) { received = 1; }

}  // namespace

CloseSignals::CloseSignals() {
    received = 0;
    struct sigaction note {};
    note.sa_handler = Note;
    // The store's file calls go on where a signal interrupts them.
    note.sa_flags = SA_RESTART;
    sigemptyset(&note.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &note, &previous[i]);
}

CloseSignals::~CloseSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous[i], nullptr);
}

bool CloseSignals::Received() { return received != 0; }

}  // namespace crayvelle
