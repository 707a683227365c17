// The programs' command line, read in main before the window opens.
// SPDX-License-Identifier: Zlib
#pragma once

// What the program is, for --help and --version.
struct ProgramInfo {
    const char *name;         // "ondalux"
    const char *description;  // one line: what the window shows
};

// Reads the options. --help and --version print on standard output and give 0 (1 where that
// fails); an unknown option or an argument prints the usage on standard error and gives 2;
// otherwise the options are applied (--quiet; --in-pictures, see pictures_folder.h) and it
// gives -1: the program goes on.
int ReadCommandLine(int argc, char **argv, const ProgramInfo &program);

// True after --quiet: raylib's informational lines are left out of the log; the capture's
// lines (capture_log.h) and every warning stay.
bool LeavesOutInformationalLines();
