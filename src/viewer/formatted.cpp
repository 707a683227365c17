// printf into a string (messages.h).
// SPDX-License-Identifier: Zlib
#include <cstdarg>
#include <cstdio>

#include "messages.h"

// Formats twice, to measure and then to write, each from its own copy, since vsnprintf uses up the
// list it reads.
std::string FormattedList(const char *format, std::va_list args)
{
    std::va_list measured;
    va_copy(measured, args);
    int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);
    // A failed measurement, below 0, gives an empty string.
    std::string text(length > 0 ? (size_t)length : 0, '\0');
    std::va_list again;
    va_copy(again, args);
    // The size passed counts the closing NUL: 4 for "abc".
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

std::string Formatted(const char *format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::string text = FormattedList(format, args);
    va_end(args);
    return text;
}
