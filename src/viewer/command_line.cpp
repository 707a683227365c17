// The programs' command line, read with getopt_long as GNU programs read theirs: -h/--help,
// -V/--version, -q/--quiet and --in-pictures; a long option shortened as far as it stays
// one (--hel, --in); -- before words that are no options. --help and --version end the
// program, with status 1 and a line on standard error where their text cannot be written
// (a full disk, a closed output). A wrong option or a word gives the usage on standard
// error and status 2, the word shown with what would act on a terminal escaped.
// SPDX-License-Identifier: Zlib
#include "command_line.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "messages.h"
#include "pictures_folder.h"

namespace {

constexpr int InPictures = 0x100;  // beyond every option letter: a long option only

const option LongOptions[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"quiet", no_argument, nullptr, 'q'},
    {"in-pictures", no_argument, nullptr, InPictures},
    {nullptr, 0, nullptr, 0},
};
const char *const ShortOptions = "hVq";

std::string Usage(const ProgramInfo &program)
{
    return Formatted(Translated("Usage: %s [--quiet] [--in-pictures]\n"
                                "       %s --help | --version\n"),
                     program.name, program.name);
}

std::string Help(const ProgramInfo &program)
{
    return Usage(program) + "\n" + Translated(program.description) + "\n\n" +
           Translated("Options:\n"
                      "  -q, --quiet        leave raylib's informational lines out of standard output;\n"
                      "                     the lines of screenshots and recordings and every warning stay\n"
                      "      --in-pictures  start in the user's Pictures folder, so that screenshots and\n"
                      "                     recordings go there (the desktop's menu starts the program so)\n"
                      "  -h, --help         show this help and end\n"
                      "  -V, --version      show the program's name and version and end\n") +
           "\n" +
           Translated("Keys:\n"
                      "  F12                        take a screenshot of the window\n"
                      "  Left Control + F12         start a GIF recording of the window, or finish it\n"
                      "  Left Control + Shift + F12 the same, where the desktop keeps Left Control + F12\n"
                      "  Tab, Shift + Tab           go to the next or the previous slider\n"
                      "  Left or Down, Right or Up  move the slider one unit down or up\n"
                      "  Page Down, Page Up         move the slider a tenth of its range\n"
                      "  Home, End                  move the slider to its ends\n"
                      "  Escape                     end the program\n") +
           "\n" +
           Formatted(Translated("Files:\n"
                                "  Screenshots (screenshot000.png, screenshot001.png, ...) and recordings\n"
                                "  (screenrec000.gif, ...) go into the folder the program was started in, under\n"
                                "  the first free number; an existing file is never replaced. Started with\n"
                                "  --in-pictures, as from the desktop's menu, it puts them into the user's\n"
                                "  Pictures folder%s.\n"),
                     PicturesFolderHelp());
}

// Ends the program after its text on standard output: 0, or 1 with a line on standard
// error where the text could not all be written.
int Written(const ProgramInfo &program, const std::string &text)
{
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
    const int error = errno;
    std::fprintf(stderr, Translated("%s: write error: %s\n"), program.name,
                 error != 0 ? std::strerror(error) : Translated("unknown"));
    return 1;
}

std::string Escaped(unsigned char byte)
{
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
    return escaped;
}

// The length of the well-formed UTF-8 sequence that starts at word[i], or 0 where none does;
// its code point in *codePoint.
size_t Utf8Length(const std::string &word, size_t i, unsigned *codePoint)
{
    unsigned char c = (unsigned char)word[i];
    size_t length = 0;
    if (c >= 0xc2 && c <= 0xdf) length = 2;
    if (c >= 0xe0 && c <= 0xef) length = 3;
    if (c >= 0xf0 && c <= 0xf4) length = 4;
    if (length == 0 || i + length > word.size()) return 0;
    unsigned point = c & (0x7f >> length);
    for (size_t k = 1; k < length; k++) {
        unsigned char next = (unsigned char)word[i + k];
        if ((next & 0xc0) != 0x80) return 0;
        point = point << 6 | (next & 0x3f);
    }
    const unsigned Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < Smallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) return 0;
    *codePoint = point;
    return length;
}

// A word as it was given, but for the bytes that a terminal would act on, shown as \xHH:
// the ASCII controls and DEL, the C1 controls (U+0080 to U+009F, which some terminals take as
// escapes), and every byte that is not part of well-formed UTF-8 (a raw 0x9b is an escape to
// an 8-bit terminal); a backslash is doubled, so that \x is never the word's own.
std::string Shown(const std::string &word)
{
    std::string shown;
    for (size_t i = 0; i < word.size(); i++) {
        unsigned char c = (unsigned char)word[i];
        if (c >= 0x80) {
            unsigned point = 0;
            size_t length = Utf8Length(word, i, &point);
            if (length == 0) {
                shown += Escaped(c);
                continue;
            }
            for (size_t k = 0; k < length; k++)
                shown += point <= 0x9f ? Escaped((unsigned char)word[i + k]) : std::string(1, word[i + k]);
            i += length - 1;
        } else if (c < 0x20 || c == 0x7f) {
            shown += Escaped(c);
        } else if (c == '\\') {
            shown += "\\\\";
        } else {
            shown += (char)c;
        }
    }
    return shown;
}

// What was wrong with the option for which getopt_long gave '?'.
std::string WrongOption(char **argv)
{
    // optopt 0: a long option that matches none (or more than one); the word is the one before optind.
    if (optopt == 0) return Formatted(Translated("unknown option '%s'"), Shown(argv[optind - 1]).c_str());
    for (const option &o : LongOptions)
        if (o.name != nullptr && o.val == optopt) return Formatted(Translated("option '--%s' takes no argument"), o.name);
    const std::string letter = Formatted("-%s", Shown(std::string(1, (char)optopt)).c_str());
    return Formatted(Translated("unknown option '%s'"), letter.c_str());
}

int WrongUse(const ProgramInfo &program, const std::string &what)
{
    std::fprintf(stderr, "%s: %s\n%s", program.name, what.c_str(), Usage(program).c_str());
    std::fprintf(stderr, Translated("Try '%s --help' for more information.\n"), program.name);
    return 2;
}

// The log's line on where the captures go, before any of raylib's.
void Say(const FolderLine &line)
{
    std::fprintf(stdout, "%s%s\n", line.warning ? "WARNING: " : "INFO: ", line.text.c_str());
    std::fflush(stdout);
}

// Set while the arguments are read, so LeavesOutInformationalLines() answers false until
// ReadCommandLine() has met --quiet.
bool quiet = false;

}  // namespace

int ReadCommandLine(int argc, char **argv, const ProgramInfo &program)
{
    opterr = 0;  // the messages are the program's own
    bool inPictures = false;
    for (int c; (c = getopt_long(argc, argv, ShortOptions, LongOptions, nullptr)) != -1;) {
        switch (c) {
        case 'h': return Written(program, Help(program));
        case 'V': return Written(program, std::string(program.name) + " " ONDALUX_VERSION "\n");
        case 'q': quiet = true; break;
        case InPictures: inPictures = true; break;
        default: return WrongUse(program, WrongOption(argv));
        }
    }
    if (optind < argc) return WrongUse(program, Formatted(Translated("unexpected argument '%s'"), Shown(argv[optind]).c_str()));
    if (inPictures) Say(EnterPicturesFolder());
    return -1;
}

bool LeavesOutInformationalLines() { return quiet; }
