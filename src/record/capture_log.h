// The capture's lines in the program's log (a screenshot taken, a recording started or
// finished, every failure), written through raylib's log as before, but known as the
// capture's own while they are written: a quiet start keeps them and leaves out the rest.
// SPDX-License-Identifier: Zlib
#pragma once

// TraceLog(logLevel, format, ...) for one of the capture's lines.
void CaptureLog(int logLevel, const char *format, ...) __attribute__((format(printf, 2, 3)));

// True while a line of CaptureLog is being written.
bool WritingCaptureLine();
