#include "app/lib/CloseSignals.h"

#include <csignal>

namespace crayvelle {

namespace {

volatile std::sig_atomic_t received = 0;
struct sigaction previousTerm {};
struct sigaction previousInt {};

void Note(int) { received = 1; }

}  // namespace

CloseSignals::CloseSignals() {
    received = 0;
    struct sigaction note {};
    note.sa_handler = Note;
    sigemptyset(&note.sa_mask);
    sigaction(SIGTERM, &note, &previousTerm);
    sigaction(SIGINT, &note, &previousInt);
}

CloseSignals::~CloseSignals() {
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
}

bool CloseSignals::Received() { return received != 0; }

}  // namespace crayvelle
