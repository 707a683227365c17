// Text between the program's UTF-8 and the UTF-16 of Windows' wide calls, through which every
// path goes there: the narrow calls know only the ANSI code page, which misses most names
// ("Bilder-Łódź", "Überlagerung Ł").
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

std::wstring WideText(const std::string &utf8);
std::string Utf8Text(const std::wstring &wide);
