// The capture's lines in the program's log, marked as its own while they are written.
// SPDX-License-Identifier: Zlib
#include "capture_log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "raylib.h"

namespace {

thread_local bool writing = false;  // the frame and the end-signal thread each write their own

}  // namespace

void CaptureLog(int logLevel, const char *format, ...)
{
    std::va_list args, again;
    va_start(args, format);
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::vector<char> text((size_t)(length < 0 ? 0 : length) + 1, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    writing = true;
    TraceLog(logLevel, "%s", text.data());
    writing = false;
}

bool WritingCaptureLine() { return writing; }
