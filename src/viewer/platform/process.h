// What the programs ask of their process at start, the signals that end them, and the log's
// way out. One file per platform (process_posix.cpp, process_windows.cpp); free of raylib's
// names.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>

// Opens standard input, output and error on /dev/null where they are closed (raylib writes
// its log to standard output, which must not land in the X connection); ignores SIGPIPE and
// SIGXFSZ, so that a failed write is seen as one; gives freed blocks of a window's size back
// to the system; and lets SIGINT, SIGTERM, SIGHUP and SIGQUIT ask the program to end, as a
// close request does. When the program has not ended within a second of the signal (the
// display does not answer, or a file takes long to write), another thread calls rescue, which
// saves what it can without the display within the seconds it is given, and the program ends
// with 128 + the signal.
void PrepareProcess(void (*rescue)(double seconds));

// The signal that asked the program to end, or 0.
int EndSignal();

// Writes a line of the log (with its newline) to standard output without ever waiting on
// it: what a pipe or terminal does not take is dropped and counted, and the count is said
// once the output takes lines again.
void WriteLogLine(const char *line, size_t length);

// Gives the log lines not yet written up to waitMs to go out; at the program's end.
void FlushLog(int waitMs);

// Writes text to standard error, waiting up to waitMs for it to go: a pipe that nobody reads
// never holds the program's end.
void SayOnStandardError(const char *text, int waitMs);
