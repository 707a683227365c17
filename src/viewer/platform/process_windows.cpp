// The process set-up at start on Windows: Control + C and a termination request end the
// program as a close request does. (Closed standard descriptors and broken pipes need
// nothing here: a GUI program's writes to a missing standard output go nowhere.)
// SPDX-License-Identifier: Zlib
#include "process.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t endSignal = 0;

void NoteEndSignal(int signal) { endSignal = signal; }

}  // namespace

void PrepareProcess()
{
    std::signal(SIGINT, NoteEndSignal);
    std::signal(SIGTERM, NoteEndSignal);
}

int EndSignal() { return endSignal; }
