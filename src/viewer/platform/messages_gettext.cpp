// The program's texts through GNU gettext (glibc's), from the catalogues beside the program:
// <prefix>/share/locale/<language>/LC_MESSAGES/ondalux.mo for a program in <prefix>/bin, as
// the package and `cmake --install` put them, wherever the prefix is; a build keeps its
// catalogues at the same place from its programs' folders. Only the messages' category
// follows the user's locale: numbers (the sliders' values) keep the C locale's point.
// SPDX-License-Identifier: Zlib
#include "messages.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <string>

namespace {

const char *const Domain = "ondalux";

// The folder of the catalogues, from the program's own path; the configured one where that
// cannot be read (no /proc).
std::string CatalogueFolder()
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ONDALUX_LOCALE_DIR;
    std::string program(path, (size_t)length);
    return program.substr(0, program.rfind('/') + 1) + ONDALUX_LOCALE_FROM_PROGRAMS;
}

}  // namespace

void UseUsersLanguage()
{
    std::setlocale(LC_MESSAGES, "");
    bindtextdomain(Domain, CatalogueFolder().c_str());
    // The notices are drawn from UTF-8, and the log is UTF-8, whatever LC_CTYPE says; the
    // C library's own messages in them (strerror's) too.
    bind_textdomain_codeset(Domain, "UTF-8");
    bind_textdomain_codeset("libc", "UTF-8");
}

const char *Translated(const char *english) { return dgettext(Domain, english); }

const char *TranslatedPlural(const char *one, const char *many, unsigned long n)
{
    return dngettext(Domain, one, many, n);
}
