// The program's own texts in the user's language: its help, its log lines and warnings, and
// its notices on the screen. The English text is the key; where the user's language has no
// catalogue, or its catalogue lacks a text, the English text is shown. The scene's own words
// (the window title, "Lambda", "D", "Winkel") and raylib's lines are not translated. One file
// per platform behind this header:
//   messages_gettext.cpp  GNU gettext, the catalogues installed under <prefix>/share/locale
//   messages_windows.cpp  the catalogues built into the program (built_in_messages.h), the
//                         language from LANGUAGE, LC_ALL, LC_MESSAGES, LANG or Windows' own
//   messages_web.cpp      the same, the language from the browser's
// The catalogues come from po/*.po; docs/translating.md says how to add a language.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdarg>
#include <string>

// Takes the user's language; called once at start, before any text is shown.
void UseUsersLanguage();

// A text in the user's language. The answer lives as long as the program.
const char *Translated(const char *english) __attribute__((format_arg(1)));

// A text that changes with a count, in the user's language: one for n == 1 in English, many
// otherwise; other languages have forms of their own.
const char *TranslatedPlural(const char *one, const char *many, unsigned long n)
    __attribute__((format_arg(1))) __attribute__((format_arg(2)));

// Marks a text for the catalogue that is translated later, where it is shown (Translated).
constexpr const char *Translatable(const char *english) { return english; }

// printf's formatting into a string, for texts put together from translated pieces.
std::string Formatted(const char *format, ...) __attribute__((format(printf, 1, 2)));

// The same for arguments already in a va_list, which it leaves as it found them.
std::string FormattedList(const char *format, std::va_list args) __attribute__((format(printf, 1, 0)));
