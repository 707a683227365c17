// The programs' command line: --help, --version and --quiet, one option of the platform's
// (process.h), and the usage for anything else. --quiet leaves raylib's informational lines
// out of standard output; the capture's lines (capture_log.h) and every warning stay.
// SPDX-License-Identifier: Zlib
#include "command_line.h"

#include <cstdio>
#include <cstring>

#include "process.h"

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

// The names shown here follow the numbering patterns of the capture code, such as
// screenshot%03i.png in screenshot.cpp, so a change there needs one here too.
const char *const Files =
    "Files:\n"
    "  Screenshots (screenshot000.png, screenshot001.png, ...) and recordings\n"
    "  (screenrec000.gif, ...) go into the folder the program was started in, under\n"
    "  the first free number; an existing file is never replaced.\n";

// Goes to stdout for --help and to stderr after a refused argument. The platform's usage text
// follows "[--quiet]" with no space between, so it has to bring its own.
void PrintUsage(std::FILE *to, const ProgramInfo &program)
{
    std::fprintf(to, "Usage: %s [--quiet]%s\n       %s --help | --version\n", program.name, PlatformOptionUsage(),
                 program.name);
}

void PrintHelp(const ProgramInfo &program)
{
    PrintUsage(stdout, program);
    std::printf("\n%s\n\n", program.description);
    // The platform's help is inserted as it stands between two entries, so any text it gives must
    // end with its own newline.
    std::printf("Options:\n"
                "  --quiet        leave raylib's informational lines out of standard output;\n"
                "                 the lines of screenshots and recordings and every warning stay\n"
                "%s"
                "  --help         show this help and end\n"
                "  --version      show the program's name and version and end\n\n",
                PlatformOptionHelp());
    std::printf("%s\n%s", Keys, Files);
}

// Set while the arguments are read, so LeavesOutInformationalLines() answers false until
// ReadCommandLine() has met --quiet.
bool quiet = false;

}  // namespace

// Returns -1 when the program should go on, otherwise a result to end with: 0 after --help or
// --version, 2 after a refused argument. Arguments are taken left to right and the first that ends
// the reading decides: "--help x" gives 0, "x --help" gives 2 if the platform does not take x.
int ReadCommandLine(int argc, char **argv, const ProgramInfo &program)
{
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
        } else if (!TakePlatformOption(arg)) {
            // An empty argument has '\0' as its first character, so it is reported as unexpected,
            // not as an option.
            std::fprintf(stderr, "%s: %s '%s'\n", program.name, arg[0] == '-' ? "unknown option" : "unexpected argument",
                         arg);
            PrintUsage(stderr, program);
            std::fprintf(stderr, "Try '%s --help' for more information.\n", program.name);
            return 2;
        }
    }
    return -1;
}

bool LeavesOutInformationalLines() { return quiet; }
