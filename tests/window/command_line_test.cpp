// The programs' command line: --help, --version and wrong options without a display (they
// end before any window), in English and in German, and what a normal and a --quiet start
// write on standard output.
// SPDX-License-Identifier: Zlib
#include <X11/keysym.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <tuple>

#include "program_fixture.h"

namespace {

// Text as the program wrote it, with Windows line ends (the Windows build in text mode) as '\n'.
std::string Unix(std::string text)
{
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

struct Ended {
    int status = -1;
    std::string out, err;
};

// Runs the program with args and no display, and waits for its end; options says where its
// standard output goes.
Ended RunWith(const std::string &path, const std::vector<std::string> &args, StartOptions options = {})
{
    RunningProgram program;
    options.args = args;
    options.separateErrors = true;
    Ended ended;
    if (!program.start(path, "", options) || !program.waitExit(10000)) return ended;
    ended.status = WIFEXITED(program.status) ? WEXITSTATUS(program.status) : 128 + WTERMSIG(program.status);
    ended.out = Unix(program.log());
    ended.err = Unix(program.errors());
    return ended;
}

std::string NameOf(const std::string &path) { return path.substr(path.find_last_of('/') + 1); }

bool ThroughWine() { return std::getenv("ONDALUX_PROGRAMS") != nullptr; }

// Each option in its short and shortened forms, -- and wrong words; what is shown of a
// wrong word; and a --help or --version whose text cannot be written.
TEST(CommandLine, HelpVersionAndWrongOptions)
{
    for (const char *path : {ONDALUX_PATH, ONDALUX_FIXED_PATH}) {
        const std::string name = NameOf(path);
        SCOPED_TRACE(name);

        for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
                 {"--help"}, {"-h"}, {"--hel"}, {"--quiet", "-h"}, {"-qh"}, {"picture.png", "--help"}}) {
            SCOPED_TRACE(args.back());
            Ended help = RunWith(path, args);
            EXPECT_EQ(help.status, 0) << help.err;
            EXPECT_EQ(help.out.rfind("Usage: " + name + " [--quiet] [--in-pictures]", 0), 0u) << help.out;
            for (const char *text : {"-V, --version", "-q, --quiet", "--in-pictures", "Pictures folder", "F12 ",
                                     "Left Control + F12", "Escape", "Tab, Shift + Tab", "Page Down, Page Up",
                                     "Home, End", "screenshot000.png", "screenrec000.gif"})
                EXPECT_NE(help.out.find(text), std::string::npos) << "no '" << text << "' in:\n" << help.out;
            EXPECT_EQ(help.err, "");
        }

        for (const char *option : {"--version", "-V", "--vers", "--v"}) {
            Ended version = RunWith(path, {option});
            EXPECT_EQ(version.status, 0) << option << ": " << version.err;
            EXPECT_EQ(version.out, name + " " ONDALUX_VERSION "\n") << option;
            EXPECT_EQ(version.err, "") << option;
        }

        // A wrong word anywhere, also after a good option: the usage on standard error, status 2.
        struct Wrong {
            std::vector<std::string> args;
            std::string said;
            bool sameThroughWine;  // the C library there hands the program its words in the ANSI code page
        };
        const Wrong wrong[] = {
            {{"--bogus"}, "unknown option '--bogus'", true},
            {{"--quiet", "-x"}, "unknown option '-x'", true},
            {{"--quiet=yes"}, "option '--quiet' takes no argument", true},
            {{"picture.png"}, "unexpected argument 'picture.png'", true},
            {{"--", "--help"}, "unexpected argument '--help'", true},
            {{"--\x1b]0;title\x07\\x1b"}, "unknown option '--\\x1b]0;title\\x07\\\\x1b'", true},
            {{"-\x01"}, "unknown option '-\\x01'", true},
            {{"--\xc2\x9b" "31m J\xc3\xbcrgen"}, "unknown option '--\\xc2\\x9b31m J\xc3\xbcrgen'", false},
            {{"--\x9b" "2J \xff\xc3"}, "unknown option '--\\x9b2J \\xff\\xc3'", false},
        };
        for (const Wrong &w : wrong) {
            if (ThroughWine() && !w.sameThroughWine) continue;
            Ended e = RunWith(path, w.args);
            EXPECT_EQ(e.status, 2) << w.said << "\n" << e.err;
            EXPECT_EQ(e.out, "");
            EXPECT_EQ(e.err.rfind(name + ": " + w.said + "\nUsage: " + name + " ", 0), 0u) << e.err;
            EXPECT_NE(e.err.find("Try '" + name + " --help'"), std::string::npos) << e.err;
        }

        // Standard output on a full disk, or closed: status 1, and the reason on standard error.
        StartOptions full, closed;
        full.stdoutFile = "/dev/full";
        closed.stdoutClosed = true;
        for (const auto &[option, where, reason] : {std::tuple{"--help", full, "No space left on device"},
                                                   std::tuple{"-V", full, "No space left on device"},
                                                   std::tuple{"--version", closed, "Bad file descriptor"}}) {
            Ended e = RunWith(path, {option}, where);
            EXPECT_EQ(e.status, 1) << option << ": " << e.err;
            EXPECT_EQ(e.err, name + ": write error: " + reason + "\n") << option;
        }
    }
}

// Under LANGUAGE=de the program's own texts are German: --help, a wrong option's usage, and,
// without a display, the warning that there is no Pictures folder and the line on standard
// error that no window can be opened. (Through wine, the catalogue built into the Windows
// programs; there the folder and the display differ, and only --help and the usage are read.)
TEST(CommandLine, GermanUnderLanguageDe)
{
    StartOptions german;
    german.env = {"LANGUAGE=de", "LANG=C.UTF-8", "LC_ALL"};
    for (const char *path : {ONDALUX_PATH, ONDALUX_FIXED_PATH}) {
        const std::string name = NameOf(path);
        SCOPED_TRACE(name);
        Ended help = RunWith(path, {"--help"}, german);
        EXPECT_EQ(help.status, 0) << help.err;
        EXPECT_EQ(help.out.rfind("Aufruf: " + name + " [--quiet] [--in-pictures]\n", 0), 0u) << help.out;
        for (const char *text : {"Optionen:", "Tasten:", "Strg links + Umschalt + F12", "Bildschirmfoto", "Dateien:"})
            EXPECT_NE(help.out.find(text), std::string::npos) << "no '" << text << "' in:\n" << help.out;
        Ended wrong = RunWith(path, {"--bogus"}, german);
        EXPECT_EQ(wrong.status, 2);
        EXPECT_EQ(wrong.err.rfind(name + ": unbekannte Option \xe2\x80\x9e--bogus\xe2\x80\x9c\nAufruf: " + name, 0), 0u)
            << wrong.err;
    }
    if (ThroughWine()) return;
    StartOptions homeless = german;
    const std::string home = testing::TempDir() + "ondalux-german-home";
    ASSERT_EQ(system(("rm -rf '" + home + "' && mkdir -p '" + home + "'").c_str()), 0);
    homeless.env.push_back("HOME=" + home);
    homeless.env.push_back("XDG_CONFIG_HOME=" + home);
    homeless.env.push_back("WAYLAND_DISPLAY");
    Ended started = RunWith(ONDALUX_PATH, {"--in-pictures"}, homeless);
    EXPECT_EQ(started.status, 1);
    EXPECT_EQ(started.out, "WARNING: SYSTEM: kein Bilderordner (XDG_PICTURES_DIR, ~/Pictures); Bildschirmfotos und "
                           "Aufnahmen kommen in den pers\xc3\xb6nlichen Ordner, " + home + "\n");
    EXPECT_EQ(started.err.rfind("Fenster kann nicht ge\xc3\xb6""ffnet werden: keine Anzeige erreichbar (DISPLAY=", 0), 0u)
        << started.err;
}

// The lines of standard output that begin with prefix.
std::vector<std::string> LinesStarting(const std::string &log, const std::string &prefix)
{
    std::vector<std::string> found;
    std::istringstream in(Unix(log));
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// Starts ondalux with args, takes a screenshot with F12, ends it with Escape, and gives the
// lines of standard output that begin with "INFO: ".
class StartOutput : public ProgramTest {
protected:
    std::vector<std::string> InfoLinesWith(const std::vector<std::string> &args)
    {
        StartOptions options;
        options.separateErrors = true;
        options.args = args;
        Launch(ONDALUX_PATH, options);
        MoveMouse(display.x, window, 10, 10);
        SleepMs(50);
        TapKey(display.x, XK_F12, 100);
        EXPECT_TRUE(WaitForLog(ScreenshotLine)) << program.log();
        ExpectEscapeEndsCleanly();
        return LinesStarting(program.log(), "INFO: ");
    }

    const std::string ScreenshotLine = "INFO: SYSTEM: [screenshot000.png] Screenshot taken successfully";
};

// A normal start keeps raylib's start-up lines, as raylib writes them at its default level.
TEST_F(StartOutput, NormalKeepsRaylibsLines)
{
    std::vector<std::string> info = InfoLinesWith({});
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info.front().rfind("INFO: Initializing raylib ", 0), 0u) << program.log();
    EXPECT_GT(info.size(), 20u);
}

// --quiet leaves them out and keeps the screenshot's line.
TEST_F(StartOutput, QuietKeepsOnlyTheCaptureLines)
{
    EXPECT_EQ(InfoLinesWith({"--quiet"}), std::vector<std::string>{ScreenshotLine}) << program.log();
}

}  // namespace
