// The catalogues built into a program that has no gettext (Windows, the web pages): made by
// msgfmt from po/*.po when the program is built, held as bytes in a generated source
// (built_in_catalogues.cpp), and read by message_catalogue.h. messages_windows.cpp and
// messages_web.cpp choose one from the user's languages.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>
#include <string>

struct BuiltInCatalogue {
    const char *language;  // as po/LINGUAS names it: "de"
    const unsigned char *bytes;
    size_t size;
};

extern const BuiltInCatalogue BuiltInCatalogues[];
extern const size_t BuiltInCatalogueCount;

// Takes the catalogue that the user's languages choose (a list, as ChooseCatalogue reads
// one), or none: English.
void UseBuiltInCatalogue(const std::string &wanted);
