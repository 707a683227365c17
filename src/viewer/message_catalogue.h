// A message catalogue in GNU gettext's binary form (a .mo file, as msgfmt writes it), for the
// builds that have no gettext of their own (Windows, the web pages): the catalogues are built
// into the program, and this reads them. Also the choice of a catalogue from the user's
// languages, and the plural forms' rule that a catalogue's header gives.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct MessageCatalogue {
    const unsigned char *bytes = nullptr;  // the whole file, kept by the caller
    size_t size = 0;
    bool swapped = false;                  // written in the other byte order
    uint32_t count = 0;                    // how many texts
    uint32_t originals = 0;                // where the table of the English texts starts
    uint32_t translations = 0;             // where the table of their translations starts
    std::string plural = "n != 1";         // the header's rule: which form a count takes
};

// Reads the catalogue's header and checks every text in its tables: false for bytes that are
// no catalogue, or whose tables or texts reach past its end or lack their closing NUL.
bool ReadCatalogue(const unsigned char *bytes, size_t size, MessageCatalogue *catalogue);

// The translation of english, or nullptr where the catalogue has none.
const char *CatalogueText(const MessageCatalogue &catalogue, const char *english);

// The form for the count n of the translation of a text with plural forms, named by its
// English singular; nullptr where the catalogue has none.
const char *CataloguePluralText(const MessageCatalogue &catalogue, const char *one, unsigned long n);

// The form that a count takes under a plural rule written as gettext's Plural-Forms header
// writes it (C's operators on n: "n != 1", "n%10==1 && n%100!=11 ? 0 : ..."); -1 for a rule
// that cannot be read or divides by zero.
long PluralForm(const std::string &rule, unsigned long n);

// Which of the catalogues named in names (as po/LINGUAS names them: "de", "pt_BR") the user's
// languages choose, or -1 for the program's own English. wanted is a list, separated by ':' or
// ',', as LANGUAGE ("de_AT:de"), LANG ("de_DE.UTF-8"), Windows ("de-DE") and a browser
// ("de-DE,en") give languages. The first one that is English (or C, POSIX) or has a catalogue,
// for its region or its language alone, decides.
int ChooseCatalogue(const std::string &wanted, const std::vector<std::string> &names);
