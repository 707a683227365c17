// Numbered files in the folder current at start (screenshot000.png, screenrec000.gif, ...),
// written safely: the first number whose file does not exist, a temporary name (NAME.part)
// while it is written, and a rename that never replaces a file. The temporary file stays
// locked while it is written, so that a .part no process holds can be told apart. The file
// calls are the platform's own (start_folder.h); no raylib. In a web page
// (numbered_file_web.cpp) the published file is handed to the browser as a download.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "messages.h"
#include "start_folder.h"

// The highest number a file gets.
constexpr int MaxFileNumber = 99999;

// pattern's name for number.
inline std::string NumberedName(const char *pattern, int number)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

// Why pattern gives no file: every number is taken.
inline std::string NoNumberLeft(const char *pattern)
{
    return Formatted(Translated("every name from %s to %s is taken"), NumberedName(pattern, 0).c_str(),
                     NumberedName(pattern, MaxFileNumber).c_str());
}

struct NumberedFile {
    StartFolder folder;  // the folder current when the file was started
    int lock = -1;    // holds the temporary file's lock until it is published or removed
    std::string name, temp;  // empty until a number is tried
    bool removed = false;    // the temporary file was removed by someone else before its rename
    bool folderGone = false; // the start folder itself was removed
};

// Creates the temporary file of the first free number for pattern (one %03i in it). Returns
// the file's descriptor for writing, or -1 with the reason in *why (and no name when no
// number is free, or folderGone set when the start folder was removed).
int CreateNumberedFile(NumberedFile *f, const char *pattern, std::string *why);

// Gives the finished file its final name, never over an existing file: when the name was
// taken meanwhile, the first number of pattern whose file, finished or not, is not there
// is used. False with the reason in *why (and removed set when the temporary file is gone,
// folderGone when the start folder is).
bool PublishNumberedFile(NumberedFile *f, const char *pattern, std::string *why);

// True where a complete file that cannot be given its final name is left under its temporary
// name for the user to find; false in a web page, whose files the user never sees.
bool KeepsUnpublishedFiles();

// Removes the temporary file after a failure. False with the reason in *why when it could not
// be removed; its lock is then kept until the program ends, so that no other look at the
// folder takes it for another program's.
bool RemoveNumberedFile(NumberedFile *f, std::string *why = nullptr);

// Lets go of the file (its lock and folder) as it stands.
void ReleaseNumberedFile(NumberedFile *f);

// Lets go of a file left behind under its temporary name, but keeps its lock for the program's
// life: the log named it once as this run's, and no look at the folder while the program runs
// takes it for another program's.
void KeepNumberedFileHeld(NumberedFile *f);

// A temporary file (*.part) of one of the patterns, in the current folder, that no running
// process writes: what it is.
struct LeftPart {
    enum Kind {
        Unfinished,  // left by a program that ended before it finished it
        Complete,    // a whole PNG or GIF, kept as .part when its rename failed
        NotAFile,    // a FIFO, device, link or folder: never opened
    };
    std::string name;
    Kind kind;
};

// The left temporary files of these patterns, sorted by name. A pattern's number is read in
// decimal, of any length from three digits on. A part that seems free is looked at once more
// a moment later: its writer may just have created it and not yet taken its lock.
std::vector<LeftPart> LeftParts(const std::vector<const char *> &patterns);
