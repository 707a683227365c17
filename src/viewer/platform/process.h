// What the programs ask of their process at start, and the signals that end them. One file
// per platform (process_posix.cpp, process_windows.cpp); free of raylib's names.
// SPDX-License-Identifier: Zlib
#pragma once

// Opens standard input, output and error on /dev/null where they are closed (raylib writes
// its log to standard output, which must not land in the X connection); ignores SIGPIPE and
// SIGXFSZ, so that a failed write is seen as one; gives freed blocks of a window's size back
// to the system; and lets SIGINT, SIGTERM and SIGHUP ask the program to end, as a close
// request does.
void PrepareProcess();

// The signal that asked the program to end, or 0.
int EndSignal();

// An option only this platform's programs take, applied at once when arg is it: on Windows
// --in-pictures, with which the Start-menu shortcuts start the programs in the user's own
// Pictures folder, where the captures then go. True when arg was that option.
bool TakePlatformOption(const char *arg);
// That option in the usage line (" [--in-pictures]") and its lines for --help; "" without one.
const char *PlatformOptionUsage();
const char *PlatformOptionHelp();
