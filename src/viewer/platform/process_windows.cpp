// The process set-up at start on Windows: Control + C and a termination request end the
// program as a close request does; the log goes straight to standard output. (Closed
// standard descriptors and broken pipes need nothing here: a GUI program's writes to a
// missing standard output go nowhere.) And --in-pictures, for the Start-menu shortcuts: a
// shortcut's start folder is fixed when it is installed, the same for every user of an
// all-users install, and the install folder is no place for a user's pictures; so the
// program changes into the Pictures folder of the user who starts it.
// SPDX-License-Identifier: Zlib
#include "process.h"

#include <windows.h>
#include <shlobj.h>
#include <direct.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

volatile std::sig_atomic_t endSignal = 0;

void NoteEndSignal(int signal) { endSignal = signal; }

}  // namespace

void PrepareProcess(void (*)())
{
    std::signal(SIGINT, NoteEndSignal);
    std::signal(SIGTERM, NoteEndSignal);
}

int EndSignal() { return endSignal; }

// A GUI program's standard output goes nowhere unless redirected to a file: written at once.
void WriteLogLine(const char *line, size_t length)
{
    std::fwrite(line, 1, length, stdout);
    std::fflush(stdout);
}

void FlushLog(int) {}

namespace {

// Changes into the user's Pictures folder (made if it is missing); false when there is none.
bool EnterPicturesFolder()
{
    wchar_t path[MAX_PATH];
    return SHGetFolderPathW(nullptr, CSIDL_MYPICTURES | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK &&
           _wchdir(path) == 0;
}

}  // namespace

bool TakePlatformOption(const char *arg)
{
    if (std::strcmp(arg, "--in-pictures") != 0) return false;
    if (!EnterPicturesFolder())
        std::fprintf(stderr, "no Pictures folder to start in: screenshots and recordings go into the start folder\n");
    return true;
}

const char *PlatformOptionUsage() { return " [--in-pictures]"; }

const char *PlatformOptionHelp()
{
    return "  --in-pictures  start in the user's Pictures folder, so that screenshots and\n"
           "                 recordings go there (the Start-menu shortcuts start it so)\n";
}
