// The programs' command line: --help, --version, --quiet and --in-pictures, and the usage for
// anything else. --quiet leaves raylib's informational lines out of standard output; the
// capture's lines (capture_log.h) and every warning stay.
// SPDX-License-Identifier: Zlib
#include "command_line.h"

#include <cstdio>
#include <cstring>

#include "pictures_folder.h"

namespace {

const char *const Keys =
    "Keys:\n"
    "  F12                        take a screenshot of the window\n"
    "  Left Control + F12         start a GIF recording of the window, or finish it\n"
    "  Left Control + Shift + F12 the same, where the desktop keeps Left Control + F12\n"
    "  Tab, Shift + Tab           go to the next or the previous slider\n"
    "  Left or Down, Right or Up  move the slider one unit down or up\n"
    "  Page Down, Page Up         move the slider a tenth of its range\n"
    "  Home, End                  move the slider to its ends\n"
    "  Escape                     end the program\n";

const char *const Files =
    "Files:\n"
    "  Screenshots (screenshot000.png, screenshot001.png, ...) and recordings\n"
    "  (screenrec000.gif, ...) go into the folder the program was started in, under\n"
    "  the first free number; an existing file is never replaced. Started with\n"
    "  --in-pictures, as from the desktop's menu, it puts them into the user's\n"
    "  Pictures folder%s.\n";

void PrintUsage(std::FILE *to, const ProgramInfo &program)
{
    std::fprintf(to, "Usage: %s [--quiet] [--in-pictures]\n       %s --help | --version\n", program.name, program.name);
}

void PrintHelp(const ProgramInfo &program)
{
    PrintUsage(stdout, program);
    std::printf("\n%s\n\n", program.description);
    std::printf("Options:\n"
                "  --quiet        leave raylib's informational lines out of standard output;\n"
                "                 the lines of screenshots and recordings and every warning stay\n"
                "  --in-pictures  start in the user's Pictures folder, so that screenshots and\n"
                "                 recordings go there (the desktop's menu starts the program so)\n"
                "  --help         show this help and end\n"
                "  --version      show the program's name and version and end\n\n");
    std::printf("%s\n", Keys);
    std::printf(Files, PicturesFolderHelp());
}

// The log's line on where the captures go, before any of raylib's.
void Say(const FolderLine &line)
{
    std::fprintf(stdout, "%s%s\n", line.warning ? "WARNING: " : "INFO: ", line.text.c_str());
    std::fflush(stdout);
}

bool quiet = false;

}  // namespace

int ReadCommandLine(int argc, char **argv, const ProgramInfo &program)
{
    bool inPictures = false;
    for (int i = 1; i < argc; i++) {
        const char *arg = argv[i];
        if (std::strcmp(arg, "--help") == 0) {
            PrintHelp(program);
            return 0;
        }
        if (std::strcmp(arg, "--version") == 0) {
            std::printf("%s %s\n", program.name, ONDALUX_VERSION);
            return 0;
        }
        if (std::strcmp(arg, "--quiet") == 0) {
            quiet = true;
        } else if (std::strcmp(arg, "--in-pictures") == 0) {
            inPictures = true;
        } else {
            std::fprintf(stderr, "%s: %s '%s'\n", program.name, arg[0] == '-' ? "unknown option" : "unexpected argument",
                         arg);
            PrintUsage(stderr, program);
            std::fprintf(stderr, "Try '%s --help' for more information.\n", program.name);
            return 2;
        }
    }
    if (inPictures) Say(EnterPicturesFolder());
    return -1;
}

bool LeavesOutInformationalLines() { return quiet; }
