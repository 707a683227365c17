// The texts from the catalogue built in, once it is chosen at start; before that, and for a
// text it lacks, the English one.
// SPDX-License-Identifier: Zlib
#include "built_in_messages.h"

#include <vector>

#include "message_catalogue.h"
#include "messages.h"

namespace {

MessageCatalogue chosen;  // empty: English

}  // namespace

void UseBuiltInCatalogue(const std::string &wanted)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < BuiltInCatalogueCount; i++) names.push_back(BuiltInCatalogues[i].language);
    int choice = ChooseCatalogue(wanted, names);
    chosen = {};
    if (choice >= 0) ReadCatalogue(BuiltInCatalogues[choice].bytes, BuiltInCatalogues[choice].size, &chosen);
}

const char *Translated(const char *english)
{
    const char *text = CatalogueText(chosen, english);
    return text != nullptr ? text : english;
}

const char *TranslatedPlural(const char *one, const char *many, unsigned long n)
{
    const char *text = CataloguePluralText(chosen, one, n);
    return text != nullptr ? text : n == 1 ? one : many;
}
