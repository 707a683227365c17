// raylib's log lines formatted as raylib's own TraceLog does, then written by the process's
// writer; a fatal line ends the program, as raylib's does. After --quiet only the capture's
// lines and the warnings and errors are written.
// SPDX-License-Identifier: Zlib
#include "log_lines.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "capture_log.h"
#include "command_line.h"
#include "platform.h"
#include "raylib.h"

namespace {

const char *Prefix(int level)
{
    switch (level) {
    case LOG_TRACE: return "TRACE: ";
    case LOG_DEBUG: return "DEBUG: ";
    case LOG_INFO: return "INFO: ";
    case LOG_WARNING: return "WARNING: ";
    case LOG_ERROR: return "ERROR: ";
    case LOG_FATAL: return "FATAL: ";
    default: return "";
    }
}

void WriteLine(int level, const char *text, va_list args)
{
    if (level < LOG_WARNING && LeavesOutInformationalLines() && !WritingCaptureLine()) return;
    va_list again;
    va_copy(again, args);
    char small[512];
    int length = std::vsnprintf(small, sizeof small, text, args);
    std::string line = Prefix(level);
    if (length >= (int)sizeof small) {
        std::string large((size_t)length + 1, '\0');
        std::vsnprintf(large.data(), large.size(), text, again);
        line.append(large, 0, (size_t)length);
    } else if (length > 0) {
        line.append(small, (size_t)length);
    }
    va_end(again);
    line += '\n';
    WriteLogLine(line.data(), line.size());
    if (level == LOG_FATAL) std::exit(EXIT_FAILURE);
}

}  // namespace

void WriteLogWithoutWaiting() { SetTraceLogCallback(WriteLine); }
