// The Pictures folder on Windows: the known folder of the user who starts the program, made
// where it is missing. A shortcut's own start folder is fixed when it is installed, the same
// for every user of an all-users install, and the install folder is no place for a user's
// pictures: so the Start-menu shortcuts start the programs with --in-pictures.
// SPDX-License-Identifier: Zlib
#include "pictures_folder.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <direct.h>

#include "messages.h"
#include "wide_text.h"

FolderLine EnterPicturesFolder()
{
    PWSTR path = nullptr;
    bool found = SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &path) == S_OK;
    std::string named = found ? Utf8Text(path) : "";
    bool entered = found && _wchdir(path) == 0;
    CoTaskMemFree(path);
    if (entered)
        return {false, "SYSTEM: " + Formatted(Translated("screenshots and recordings go into %s"),
                                              Formatted(Translated("the Pictures folder, %s"), named.c_str()).c_str())};
    std::string wrong = found ? Formatted(Translated("cannot enter the Pictures folder %s"), named.c_str())
                              : Translated("no Pictures folder");
    return {true, "SYSTEM: " + wrong + "; " + Formatted(Translated("screenshots and recordings go into %s"),
                                                        Translated("the folder the program was started in"))};
}

const char *PicturesFolderHelp() { return ""; }
