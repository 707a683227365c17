// The language of a web page: the browser's list, most wanted first (navigator.languages,
// given by the page's side, src/web/library.js).
// SPDX-License-Identifier: Zlib
#include "built_in_messages.h"
#include "messages.h"

extern "C" void OndaluxBrowserLanguages(char *list, int size);

void UseUsersLanguage()
{
    char list[512] = "";
    OndaluxBrowserLanguages(list, (int)sizeof list);
    UseBuiltInCatalogue(list);
}
