// The capture's lines in the program's log, marked as its own while they are written.
// SPDX-License-Identifier: Zlib
#include "capture_log.h"

#include <cstdarg>
#include <string>

#include "messages.h"
#include "raylib.h"

namespace {

thread_local bool writing = false;  // the frame and the end-signal thread each write their own

}  // namespace

void CaptureLog(int logLevel, const char *format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = FormattedList(format, args);
    va_end(args);
    writing = true;
    TraceLog(logLevel, "%s", text.c_str());
    writing = false;
}

bool WritingCaptureLine() { return writing; }
