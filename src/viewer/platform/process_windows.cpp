// The process set-up at start on Windows: Control + C and a termination request end the
// program as a close request does; the log goes straight to standard output. (Closed
// standard descriptors and broken pipes need nothing here: a GUI program's writes to a
// missing standard output go nowhere.)
// SPDX-License-Identifier: Zlib
#include "process.h"

#include "frame_wait.h"

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t endSignal = 0;

void NoteEndSignal(int signal)
{
    endSignal = signal;
    WakeFrames();  // a still picture's frames wait for input: they end the program now
}

}  // namespace

void PrepareProcess(void (*)(double))
{
    std::signal(SIGINT, NoteEndSignal);
    std::signal(SIGTERM, NoteEndSignal);
}

int EndSignal() { return endSignal; }

// A GUI program's standard output goes nowhere unless redirected to a file: written at once.
void WriteLogLine(const char *line, size_t length)
{
    std::fwrite(line, 1, length, stdout);
    std::fflush(stdout);
}

void FlushLog(int) {}

// Standard error, where a GUI program has one, is a file or a console: written at once.
void SayOnStandardError(const char *text, int)
{
    std::fputs(text, stderr);
    std::fflush(stderr);
}
