// UTF-8 and UTF-16 through Windows' own conversions.
// SPDX-License-Identifier: Zlib
#include "wide_text.h"

#include <windows.h>

// Each conversion asks the system for the length first, then fills a string of exactly that size;
// a length of 0, as for empty text, skips the second call and returns an empty string.
std::wstring WideText(const std::string &utf8)
{
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), nullptr, 0);
    std::wstring wide((size_t)length, L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), wide.data(), length);
    return wide;
}

std::string Utf8Text(const std::wstring &wide)
{
    // The explicit size, instead of -1, keeps a terminating null out of the count: "Ł", one UTF-16
    // unit, gives length 2.
    int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
    std::string utf8((size_t)length, '\0');
    if (length > 0) WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), utf8.data(), length, nullptr, nullptr);
    return utf8;
}
