// The language on Windows: the one LANGUAGE, LC_ALL, LC_MESSAGES or LANG names, as on Linux
// (a list in LANGUAGE, tried first), else the language of Windows' own menus and dialogs.
// SPDX-License-Identifier: Zlib
#include <windows.h>

#include <cstdlib>

#include "built_in_messages.h"
#include "messages.h"

namespace {

std::string Variable(const char *name)
{
    const char *value = std::getenv(name);
    return value != nullptr ? value : "";
}

// "de-DE" for German menus (a locale name is ASCII).
std::string WindowsLanguage()
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0)
        return "";
    std::string ascii;
    for (const wchar_t *c = name; *c != 0; c++) ascii += *c < 128 ? (char)*c : '?';
    return ascii;
}

}  // namespace

void UseUsersLanguage()
{
    std::string locale;
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale.empty()) locale = Variable(name);
    if (locale.empty()) locale = WindowsLanguage();
    UseBuiltInCatalogue(Variable("LANGUAGE") + ":" + locale);
}
