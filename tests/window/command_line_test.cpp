// The programs' command line: --help, --version and a wrong option without a display (they
// end before any window), and what a normal and a --quiet start write on standard output.
// SPDX-License-Identifier: Zlib
#include <X11/keysym.h>
#include <sys/wait.h>

#include <sstream>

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

// Runs the program with args and no display, and waits for its end.
Ended RunWith(const std::string &path, const std::vector<std::string> &args)
{
    RunningProgram program;
    StartOptions options;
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

TEST(CommandLine, HelpVersionAndWrongOptions)
{
    for (const char *path : {ONDALUX_PATH, ONDALUX_FIXED_PATH}) {
        const std::string name = NameOf(path);
        SCOPED_TRACE(name);

        Ended help = RunWith(path, {"--help"});
        EXPECT_EQ(help.status, 0) << help.err;
        EXPECT_EQ(help.out.rfind("Usage: " + name + " [--quiet]", 0), 0u) << help.out;
        for (const char *text : {"--version", "--quiet", "F12 ", "Left Control + F12", "Escape", "Tab, Shift + Tab",
                                 "Page Down, Page Up", "Home, End", "screenshot000.png", "screenrec000.gif"})
            EXPECT_NE(help.out.find(text), std::string::npos) << "no '" << text << "' in:\n" << help.out;
        EXPECT_EQ(help.err, "");

        Ended version = RunWith(path, {"--version"});
        EXPECT_EQ(version.status, 0) << version.err;
        EXPECT_EQ(version.out, name + " " ONDALUX_VERSION "\n");
        EXPECT_EQ(version.err, "");

        // A wrong word anywhere, also after a good option: the usage on standard error, status 2.
        const struct {
            std::vector<std::string> args;
            std::string said;
        } wrong[] = {{{"--bogus"}, "unknown option '--bogus'"},
                     {{"--quiet", "-h"}, "unknown option '-h'"},
                     {{"picture.png"}, "unexpected argument 'picture.png'"}};
        for (const auto &w : wrong) {
            Ended e = RunWith(path, w.args);
            EXPECT_EQ(e.status, 2) << w.said << "\n" << e.err;
            EXPECT_EQ(e.out, "");
            EXPECT_EQ(e.err.rfind(name + ": " + w.said + "\nUsage: " + name + " ", 0), 0u) << e.err;
            EXPECT_NE(e.err.find("Try '" + name + " --help'"), std::string::npos) << e.err;
        }
    }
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
