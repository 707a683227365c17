// The user's own Pictures folder, which --in-pictures changes into, so that screenshots and
// recordings go there: the menu entries and shortcuts start the programs with it. One file
// per platform: pictures_folder_xdg.cpp, pictures_folder_windows.cpp; free of raylib's names.
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

// A line for the log, saying where the captures go.
struct FolderLine {
    bool warning;      // the folder is not the one asked for
    std::string text;  // without the level ("SYSTEM: ...")
};

// Changes into the Pictures folder, or where there is none into the nearest the platform
// has (on Linux the home folder), or stays where it is.
FolderLine EnterPicturesFolder();

// Where the Pictures folder is, for --help: a few words after "the user's Pictures folder".
const char *PicturesFolderHelp();
