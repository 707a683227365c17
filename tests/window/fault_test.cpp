// Both programs under faults that users and hostile surroundings bring: files in the way, a
// full or read-only disk, signals, a broken or frozen X server, small screens, closed or
// broken standard descriptors, a window destroyed from outside.
// SPDX-License-Identifier: Zlib
#include "program_fixture.h"  // first: gtest before the X headers, whose None is a macro

#include <X11/keysym.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gif_frames.h"
#include "png_read.h"

namespace {

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void WriteFile(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> PartsIn(const std::string &dir)
{
    std::vector<std::string> parts;
    for (const std::string &name : FilesIn(dir))
        if (HasSuffix(name, ".part")) parts.push_back(name);
    return parts;
}

int CountLines(const std::string &text) { return (int)std::count(text.begin(), text.end(), '\n'); }

int CountOf(const std::string &text, const std::string &what)
{
    int count = 0;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) count++;
    return count;
}

// The most memory the process has held resident so far, in MiB (VmHWM).
long PeakResidentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
    return -1;
}

// xdotool's keys in one call, sent back to back as fast fingers or a remote desktop send them.
int XdotoolKeys(const std::string &display, const std::string &keys)
{
    return std::system(("DISPLAY=" + display + " xdotool key --delay 0 " + keys).c_str());
}

// A small tmpfs of its own, for a disk that fills up or turns read-only; mounting needs root.
struct SmallDisk {
    std::string path;
    bool mounted = false;

    bool mount(const char *size)
    {
        char folder[] = "/tmp/ondalux-disk-XXXXXX";
        if (mkdtemp(folder) == nullptr) return false;
        path = folder;
        std::string options = std::string("size=") + size;
        mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
        return mounted;
    }
    // Fills it up to the last byte with one file.
    void fill()
    {
        FILE *f = std::fopen((path + "/filler").c_str(), "wb");
        std::vector<char> block(4096, 'x');
        while (f != nullptr && std::fwrite(block.data(), 1, block.size(), f) == block.size()) {}
        for (char c = 'x'; f != nullptr && std::fwrite(&c, 1, 1, f) == 1;) {}
        if (f != nullptr) std::fclose(f);
    }
    ~SmallDisk()
    {
        if (mounted) umount2(path.c_str(), MNT_DETACH);
        if (!path.empty()) rmdir(path.c_str());
    }
};

class Faults : public ProgramTest {
protected:
    void PressF12(int holdMs = 80)
    {
        MoveMouse(display.x, window, 10, 10);
        SleepMs(30);
        TapKey(display.x, XK_F12, holdMs);
    }

    // As many recordings finished as started, by the program's log.
    bool ScreenRecordingRunning()
    {
        std::string log = program.log();
        size_t starts = 0, finishes = 0;
        for (size_t at = 0; (at = log.find("Start animated GIF recording", at)) != std::string::npos; at++) starts++;
        for (size_t at = 0; (at = log.find("Finish animated GIF recording", at)) != std::string::npos; at++) finishes++;
        return starts != finishes;
    }

    // Waits for text in the log while the Lambda slider is dragged to and fro: a recording
    // of a still picture grows by a few bytes a frame, one of a changing picture fills a disk.
    bool WaitForLogWhileSweeping(const std::string &text, int timeoutMs)
    {
        for (int waited = 0, i = 0; waited < timeoutMs; waited += 800, i++) {
            if (program.log().find(text) != std::string::npos) return true;
            Drag(display.x, window, KnobX(i % 2 ? 20 : 50, 10, 85), LambdaY, KnobX(i % 2 ? 50 : 20, 10, 85), LambdaY);
        }
        return WaitForLog(text, 1000);
    }

    // The finished GIF: it decodes, holds at least one frame, and no .part lies beside it.
    void ExpectFinishedGif(const std::string &dir, const std::string &name)
    {
        EXPECT_EQ(PartsIn(dir), std::vector<std::string>{}) << program.log();
        GifFrames gif = ReadGif(dir + "/" + name);
        EXPECT_EQ(gif.error, "") << name << "\n" << program.log();
        EXPECT_GE(gif.frames.size(), 1u) << name;
    }
};

// F12: the first free number, never over an existing file, the frame as the window shows
// it; Left Control + F12 takes none; quick presses each give one.
TEST_F(Faults, ScreenshotsKeepEveryFile)
{
    struct Case {
        const char *name;
        std::vector<std::string> present;  // files there before, holding "precious"
        int presses;
        bool withControl;
        std::vector<std::string> expected;  // new screenshots
    } cases[] = {
        {"a precious file", {"screenshot000.png"}, 1, false, {"screenshot001.png"}},
        {"a gap is filled", {"screenshot000.png", "screenshot002.png"}, 2, false, {"screenshot001.png", "screenshot003.png"}},
        {"Left Control + F12", {}, 2, true, {}},
        {"ten quick presses", {}, 10, false,
         {"screenshot000.png", "screenshot001.png", "screenshot002.png", "screenshot003.png", "screenshot004.png",
          "screenshot005.png", "screenshot006.png", "screenshot007.png", "screenshot008.png", "screenshot009.png"}},
    };
    Launch(ONDALUX_PATH);
    Picture onScreen = Shot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path dir = program.workDir;
        for (const auto &entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".png" || entry.path().extension() == ".gif") std::filesystem::remove(entry);
        for (const std::string &name : c.present) WriteFile(dir / name, "precious");
        size_t logBefore = program.log().size();
        for (int i = 0; i < c.presses; i++) {
            if (c.withControl) ToggleRecording();
            else PressF12(30);
        }
        if (!c.expected.empty()) {
            std::string last = "[" + c.expected.back() + "] Screenshot taken successfully";
            EXPECT_TRUE(WaitForLog(last)) << program.log().substr(logBefore);
        }
        SleepMs(500);
        for (const std::string &name : c.present) EXPECT_EQ(ReadFile(dir / name), "precious") << name;
        for (const std::string &name : c.expected) {
            std::string error;
            Picture p = ReadPng(dir / name, &error);
            EXPECT_EQ(error, "") << name;
            EXPECT_TRUE(p.rgb == onScreen.rgb) << name << " is not the picture on screen";
        }
        std::vector<std::string> shots;
        for (const std::string &name : FilesIn(dir))
            if (name.rfind("screenshot", 0) == 0) shots.push_back(name);
        std::vector<std::string> all = c.present;
        all.insert(all.end(), c.expected.begin(), c.expected.end());
        std::sort(all.begin(), all.end());
        std::sort(shots.begin(), shots.end());
        EXPECT_EQ(shots, all);
    }
    ExpectEscapeEndsCleanly();
}

// A full disk: the warning names the file and the reason, nothing is left, a notice shows at
// the top left for a few seconds, never in a screenshot. Then the same for a recording.
TEST_F(Faults, FullDiskLeavesNothingAndSaysSo)
{
    SmallDisk disk;
    if (!disk.mount("1m")) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): the full-disk case is not run";
    disk.fill();
    Launch(ONDALUX_PATH, disk.path);

    PressF12();
    EXPECT_TRUE(WaitForLog("WARNING: SYSTEM: Screenshot failed, screenshot000.png not saved: ")) << program.log();
    EXPECT_NE(program.log().find("No space left on device"), std::string::npos) << program.log();
    EXPECT_TRUE(ShowsIndicator(Capture(display.x, window))) << "no notice at the top left";
    EXPECT_EQ(FilesIn(disk.path), std::vector<std::string>{"filler"});

    // With room again, a screenshot taken while the notice shows does not hold it.
    std::filesystem::remove(disk.path + "/filler");
    PressF12();
    ASSERT_TRUE(WaitForLog("[screenshot000.png] Screenshot taken successfully")) << program.log();
    std::string error;
    Picture saved = ReadPng(disk.path + "/screenshot000.png", &error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(ShowsIndicator(saved)) << "the notice is in the screenshot";
    std::filesystem::remove(disk.path + "/screenshot000.png");

    SleepMs(3500);
    EXPECT_FALSE(ShowsIndicator(Capture(display.x, window))) << "the notice stays";

    disk.fill();
    ToggleRecording();
    EXPECT_TRUE(WaitForLogWhileSweeping("WARNING: SYSTEM: GIF recording failed, screenrec000.gif not saved: ", 10000))
        << program.log();
    MoveMouse(display.x, window, 10, 10);
    EXPECT_TRUE(ShowsIndicator(Capture(display.x, window))) << "no notice at the top left";
    EXPECT_EQ(FilesIn(disk.path), std::vector<std::string>{"filler"});
    ExpectEscapeEndsCleanly();
}

// The program as the only client of fresh X servers that reset when their last client leaves,
// as under xvfb-run: its window comes up every time.
TEST(FreshServers, SixtyStartsWithoutACrash)
{
    int crashes = 0;
    std::string what;
    for (int i = 0; i < 60; i++) {
        VirtualDisplay display;
        std::string error;
        ASSERT_TRUE(display.start(1280, 720, &error, {}, false, false)) << error;
        RunningProgram program;
        ASSERT_TRUE(program.start(i % 2 == 0 ? ONDALUX_PATH : ONDALUX_FIXED_PATH, display.name));
        bool up = false;
        for (int waited = 0; waited < 10000 && !up; waited += 20) {
            if (program.log().find("SYSTEM: Working Directory") != std::string::npos) up = true;
            else if (!program.running()) break;
            else SleepMs(20);
        }
        if (!up) {
            crashes++;
            what += "start " + std::to_string(i) + ": " +
                    (program.pid < 0 && WIFSIGNALED(program.status) ? "signal " + std::to_string(WTERMSIG(program.status))
                                                                    : std::string("no window")) + "\n";
        }
    }
    EXPECT_EQ(crashes, 0) << what;
}

// The ways a program can be ended while it records: each finishes the file under its final
// name, with the exit status the table gives.
TEST_F(Faults, EndingsFinishTheRecording)
{
    struct Case {
        const char *name;
        int exitStatus;
        const char *message;  // on standard error, or ""
    } cases[] = {
        {"SIGINT", 128 + SIGINT, ""},
        {"SIGTERM", 128 + SIGTERM, ""},
        {"SIGHUP", 128 + SIGHUP, ""},
        {"SIGQUIT", 128 + SIGQUIT, ""},
        {"xdotool windowclose", 0, ""},
        {"xkill", 1, "the connection to the display was lost: the window is gone\n"},
        {"the X server ends", 1, "the connection to the display was lost: the window is gone\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartOptions options;
        options.separateErrors = true;
        Launch(ONDALUX_PATH, options);
        ToggleRecording();
        ASSERT_TRUE(WaitForLog("Start animated GIF recording: screenrec000.gif")) << program.log();
        SleepMs(700);
        std::string name = c.name;
        if (name == "SIGINT") kill(program.pid, SIGINT);
        else if (name == "SIGTERM") kill(program.pid, SIGTERM);
        else if (name == "SIGHUP") kill(program.pid, SIGHUP);
        else if (name == "SIGQUIT") kill(program.pid, SIGQUIT);
        else if (name == "xkill") { XKillClient(display.x, window); XSync(display.x, False); }
        else if (name == "the X server ends") display.stop();
        else {
            std::string command = "DISPLAY=" + display.name + " xdotool windowclose " + std::to_string(window);
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
        ASSERT_TRUE(program.waitExit(8000)) << "still running; output:\n" << program.log();
        ASSERT_TRUE(WIFEXITED(program.status)) << "ended by signal " << WTERMSIG(program.status);
        EXPECT_EQ(WEXITSTATUS(program.status), c.exitStatus);
        EXPECT_EQ(program.errors(), c.message);
        EXPECT_NE(program.log().find("Finish animated GIF recording"), std::string::npos) << program.log();
        ExpectFinishedGif(program.workDir, "screenrec000.gif");
        program.kill();
        display.stop();
    }
}

// A .part that a killed program left is named when the next recording starts, and left as it
// is; one that a running program writes is not named.
TEST_F(Faults, AbandonedPartIsNamed)
{
    char dirTemplate[] = "/tmp/ondalux-shared-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    std::string folder = dirTemplate;
    std::string error;
    ASSERT_TRUE(display.start(1920, 1200, &error)) << error;
    std::vector<Window> known;
    // Starts a program in the shared folder; returns its window, the one not seen before,
    // once it shows its first frame (the newest window lies on top).
    auto startIn = [&](RunningProgram *p) -> Window {
        StartOptions options;
        options.runIn = folder;
        if (!p->start(ONDALUX_PATH, display.name, options)) return 0;
        for (int waited = 0; waited < 10000; waited += 50, SleepMs(50))
            for (Window w : WindowsByTitle(display.x, Title))
                if (std::find(known.begin(), known.end(), w) == known.end()) {
                    known.push_back(w);
                    for (int drawn = 0; drawn < 10000 && Capture(display.x, w).at(5, 5) != Background; drawn += 50)
                        SleepMs(50);
                    SleepMs(300);
                    return w;
                }
        return 0;
    };
    auto toggle = [&](Window w) {
        // The three windows lie on top of one another: the keys go to this one's, whatever
        // the stacking.
        XRaiseWindow(display.x, w);
        XSetInputFocus(display.x, w, RevertToPointerRoot, CurrentTime);
        XSync(display.x, False);
        MoveMouse(display.x, w, 10, 10);
        SleepMs(50);
        TapKey(display.x, XK_F12, 80, XK_Control_L);
    };
    // One program is killed while it records; another records on.
    RunningProgram killed, live, next;
    Window w = startIn(&killed);
    ASSERT_NE(w, 0u);
    toggle(w);
    SleepMs(800);
    kill(killed.pid, SIGKILL);
    ASSERT_TRUE(killed.waitExit(2000));
    known.clear();  // its window is gone, and the server may give its id to the next one
    EXPECT_EQ(PartsIn(folder), std::vector<std::string>{"screenrec000.gif.part"});
    uintmax_t size = std::filesystem::file_size(folder + "/screenrec000.gif.part");

    w = startIn(&live);
    ASSERT_NE(w, 0u);
    toggle(w);
    SleepMs(800);
    EXPECT_EQ(PartsIn(folder), (std::vector<std::string>{"screenrec000.gif.part", "screenrec001.gif.part"}));

    w = startIn(&next);
    ASSERT_NE(w, 0u);
    toggle(w);
    for (int waited = 0; waited < 5000 && next.log().find("Start animated GIF") == std::string::npos; waited += 50)
        SleepMs(50);
    std::string log = next.log();
    EXPECT_NE(log.find("WARNING: SYSTEM: screenrec000.gif.part was left unfinished by a program that no longer runs; "
                       "not touched"), std::string::npos) << log;
    EXPECT_EQ(log.find("screenrec001.gif.part"), std::string::npos) << "names the running program's file:\n" << log;
    EXPECT_NE(log.find("Start animated GIF recording: screenrec002.gif"), std::string::npos) << log;
    EXPECT_EQ(std::filesystem::file_size(folder + "/screenrec000.gif.part"), size);
    kill(live.pid, SIGTERM);
    kill(next.pid, SIGTERM);
    EXPECT_TRUE(live.waitExit(5000));
    EXPECT_TRUE(next.waitExit(5000));
    std::filesystem::remove_all(folder);
}

// A recording stopped, or ended by a resize, before its second frame still holds the frame of its
// start; quick toggles each count; one whose folder turns read-only before the stop is kept
// as .part, named as such.
TEST_F(Faults, ShortRecordingsHoldAFrame)
{
    struct Case {
        const char *name;
        bool resize;
    } cases[] = {{"stopped at once", false}, {"ended by a resize at once", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Launch(ONDALUX_PATH);
        MoveMouse(display.x, window, 10, 10);
        SleepMs(50);
        TapKey(display.x, XK_F12, 20, XK_Control_L);
        if (c.resize) ResizeWindow(display.x, window, 1280, 720);
        else TapKey(display.x, XK_F12, 20, XK_Control_L);
        ASSERT_TRUE(WaitForLog("INFO: SYSTEM: Finish animated GIF recording")) << program.log();
        ExpectFinishedGif(program.workDir, "screenrec000.gif");
        ExpectEscapeEndsCleanly();
        program.kill();
        display.stop();
    }

    // Quick toggles, each press seen: five recordings from ten presses.
    Launch(ONDALUX_PATH);
    MoveMouse(display.x, window, 10, 10);
    SleepMs(50);
    for (int i = 0; i < 10; i++) TapKey(display.x, XK_F12, 30, XK_Control_L);
    EXPECT_TRUE(WaitForLog("Start animated GIF recording: screenrec004.gif")) << program.log();
    SleepMs(500);
    EXPECT_FALSE(ScreenRecordingRunning()) << program.log();
    for (const char *name : {"screenrec000.gif", "screenrec001.gif", "screenrec002.gif", "screenrec003.gif", "screenrec004.gif"})
        ExpectFinishedGif(program.workDir, name);
    ExpectEscapeEndsCleanly();
    program.kill();
    display.stop();

    char dirTemplate[] = "/tmp/ondalux-read-only-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    std::string folder = dirTemplate;
    Launch(ONDALUX_PATH, folder);
    ToggleRecording();
    ASSERT_TRUE(WaitForLog("Start animated GIF recording: screenrec000.gif")) << program.log();
    SleepMs(500);
    // The superuser writes into any folder whatever its mode, but not into an immutable one.
    bool readOnly = geteuid() == 0 ? std::system(("chattr +i " + folder).c_str()) == 0 : chmod(folder.c_str(), 0555) == 0;
    if (readOnly) {
        ToggleRecording();
        EXPECT_TRUE(WaitForLog("WARNING: SYSTEM: GIF recording finished but kept as screenrec000.gif.part: cannot rename "
                               "screenrec000.gif.part: ")) << program.log();
        EXPECT_EQ(program.log().find("not saved"), std::string::npos) << program.log();
        GifFrames gif = ReadGif(folder + "/screenrec000.gif.part");
        EXPECT_EQ(gif.error, "");
        EXPECT_GE(gif.frames.size(), 1u);
        ExpectEscapeEndsCleanly();
    }
    if (geteuid() == 0) EXPECT_EQ(std::system(("chattr -i " + folder).c_str()), 0);
    else chmod(folder.c_str(), 0755);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!readOnly) GTEST_SKIP() << "cannot make a folder read-only here (chattr): the read-only case is not run";
}

// Standard output closed or a pipe whose reader leaves, and a limit on the file size: the
// program runs on and ends with status 0 on Escape; a recording over the limit is a warning.
TEST_F(Faults, HostileDescriptorsAndLimits)
{
    struct Case {
        const char *name;
        bool stdoutClosed;
        const char *stdoutTo;
        long fileSizeLimit;
        const char *warning;  // expected after recording for a while, or nullptr
    } cases[] = {
        {">&-", true, "", -1, nullptr},
        {"| head -n 1", false, "head -n 1", -1, nullptr},
        {"| sleep 120 (never read), a pipe of a page", false, "exec sleep 120", -1, nullptr},
        {"ulimit -f 100", false, "", 100 * 1024, "GIF recording failed, screenrec000.gif not saved: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartOptions options;
        options.stdoutClosed = c.stdoutClosed;
        options.stdoutTo = c.stdoutTo;
        options.fileSizeLimit = c.fileSizeLimit;
        options.stdoutPipeBytes = 4096;
        Launch(ONDALUX_PATH, options);
        ASSERT_TRUE(program.running());
        // Log lines enough to fill a page of pipe: recordings started and stopped.
        for (int i = 0; i < 30 && c.warning == nullptr; i++) ToggleRecording();
        if (c.warning != nullptr) {
            ToggleRecording();
            EXPECT_TRUE(WaitForLogWhileSweeping(c.warning, 15000)) << program.log();
            EXPECT_NE(program.log().find("File too large"), std::string::npos) << program.log();
            EXPECT_EQ(PartsIn(program.workDir), std::vector<std::string>{});
        } else {
            // The window still answers: a drag moves a slider.
            Picture before = Shot();
            Drag(display.x, window, KnobX(50, 10, 85), LambdaY, KnobX(70, 10, 85), LambdaY);
            Settle();
            EXPECT_FALSE(Shot().rgb == before.rgb) << "the window does not answer";
        }
        ExpectEscapeEndsCleanly();
        program.kill();
        display.stop();
    }
}

// Displays that cannot be had: each gives one line on standard error and status 1, in time.
TEST(UnusableDisplays, OneLineAndStatusOne)
{
    char cookies[] = "/tmp/ondalux-auth-XXXXXX";
    int fd = mkstemp(cookies);
    ASSERT_GE(fd, 0);
    close(fd);
    std::string makeCookie = std::string("xauth -q -f ") + cookies + " add :0 MIT-MAGIC-COOKIE-1 0123456789abcdef0123456789abcdef";
    ASSERT_EQ(std::system(makeCookie.c_str()), 0);
    struct Case {
        const char *name;
        const char *line;
    } cases[] = {
        {"no server", "cannot open a window: no display reachable (DISPLAY=:99999); start it from a graphical "
                      "desktop, or in a virtual one with xvfb-run\n"},
        {"a server that refuses", "cannot open a window: the display refused the connection (DISPLAY=%s)\n"},
        {"a stopped server", "cannot open a window: the display did not answer within 5 seconds (DISPLAY=%s)\n"},
        {"a Wayland session without Xwayland",
         "cannot open a window: this program needs an X11 display, and this Wayland session (WAYLAND_DISPLAY=wayland-0) "
         "offers none; the desktop's Xwayland or an X11 session provides one\n"},
    };
    for (const char *path : {ONDALUX_PATH, ONDALUX_FIXED_PATH})
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(path) + ": " + c.name);
        VirtualDisplay display;
        std::string error, name = ":99999";
        bool wayland = std::string(c.name) == "a Wayland session without Xwayland";
        if (wayland) name = "";
        else if (std::string(c.name) != "no server") {
            std::vector<std::string> args;
            if (std::string(c.name) == "a server that refuses") args = {"-auth", cookies};
            ASSERT_TRUE(display.start(1280, 720, &error, args, false)) << error;
            if (std::string(c.name) == "a stopped server") kill(display.pid, SIGSTOP);
            name = display.name;
        }
        StartOptions options;
        options.separateErrors = true;
        options.env = {"XAUTHORITY=/nonexistent"};
        if (wayland) options.env.push_back("WAYLAND_DISPLAY=wayland-0");
        RunningProgram program;
        ASSERT_TRUE(program.start(path, name, options));
        ASSERT_TRUE(program.waitExit(8000)) << "hangs";
        ASSERT_TRUE(WIFEXITED(program.status)) << "ended by signal " << WTERMSIG(program.status);
        EXPECT_EQ(WEXITSTATUS(program.status), 1);
        char line[256];
        std::snprintf(line, sizeof line, c.line, name.c_str());
        EXPECT_EQ(program.errors(), line);
        EXPECT_EQ(program.log(), "");
    }
    unlink(cookies);
}

// A normal start writes nothing on standard error.
TEST(NormalStart, NothingOnStandardError)
{
    for (const char *path : {ONDALUX_PATH, ONDALUX_FIXED_PATH}) {
        SCOPED_TRACE(path);
        VirtualDisplay display;
        std::string error;
        ASSERT_TRUE(display.start(1920, 1200, &error)) << error;
        StartOptions options;
        options.separateErrors = true;
        RunningProgram program;
        ASSERT_TRUE(program.start(path, display.name, options));
        Window w = FindWindowByTitle(display.x, Title, 10000);
        ASSERT_NE(w, 0u) << program.log();
        SleepMs(1000);
        RequestClose(display.x, w);
        ASSERT_TRUE(program.waitExit(5000));
        EXPECT_EQ(program.errors(), "");
        EXPECT_GT(CountLines(program.log()), 10) << "raylib's log is missing";
    }
}

// Files at the capture's names that are not ours to wait on: a FIFO is skipped like a taken
// number and never opened, and Escape ends the program at once; parts left by others are
// named whatever their number's length.
TEST_F(Faults, PartsInTheWayAreSkippedAndNamed)
{
    struct Case {
        const char *name;
        const char *fifo;                   // made with mkfifo before Left Control + F12
        std::vector<std::string> leftParts; // unheld parts planted beside it
        const char *recording;              // the recording's file
        std::vector<std::string> named;     // warnings expected in the log
    } cases[] = {
        {"a FIFO at the recording's part name", "screenrec000.gif.part", {}, "screenrec001.gif",
         {"screenrec000.gif.part is not a regular file"}},
        {"a FIFO at a screenshot's part name", "screenshot000.png.part", {}, "screenrec000.gif",
         {"screenshot000.png.part is not a regular file"}},
        {"a FIFO at the recording's final name", "screenrec000.gif", {}, "screenrec001.gif", {}},
        {"parts numbered 050 and 1003", nullptr, {"screenrec050.gif.part", "screenshot1003.png.part"}, "screenrec000.gif",
         {"screenrec050.gif.part was left unfinished by a program that no longer runs",
          "screenshot1003.png.part was left unfinished by a program that no longer runs"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Launch(ONDALUX_PATH);
        std::string dir = program.workDir;
        if (c.fifo != nullptr) {
            ASSERT_EQ(mkfifo((dir + "/" + c.fifo).c_str(), 0644), 0);
        }
        for (const std::string &name : c.leftParts) WriteFile(dir + "/" + name, "GIF89a unfinished");
        ToggleRecording();
        EXPECT_TRUE(WaitForLog(std::string("Start animated GIF recording: ") + c.recording)) << program.log();
        ToggleRecording();
        EXPECT_TRUE(WaitForLog("Finish animated GIF recording")) << program.log();
        for (const std::string &line : c.named) EXPECT_NE(program.log().find(line), std::string::npos) << line << "\n" << program.log();
        GifFrames gif = ReadGif(dir + "/" + c.recording);
        EXPECT_EQ(gif.error, "") << program.log();
        ExpectEscapeEndsCleanly();
        program.kill();
        display.stop();
    }
}

// Bursts of F12 far faster than screenshots are saved: each press gives a file or a warning,
// the memory held stays within the budget, and a recording under way is finished, even where
// the address space is limited. (A release and the next press that the X server stamps with
// the same millisecond are a key's auto-repeat to raylib: one press. A busy server now and
// then stamps a few so.)
TEST_F(Faults, ScreenshotBurstsStayWithinBudget)
{
    struct Case {
        const char *name;
        long memoryLimit;
        bool recording;
        bool escapeAtOnce;  // with the screenshots still under way: it ends within 2 s all the same
    } cases[] = {
        {"300 presses at 5 ms, then Escape", -1, false, true},
        {"300 presses at 5 ms while recording, under ulimit -v 3000000", 3000000L * 1024, true, false},
    };
    const int Presses = 300;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartOptions options;
        options.memoryLimit = c.memoryLimit;
        Launch(ONDALUX_PATH, options);
        if (c.recording) {
            ToggleRecording();
            ASSERT_TRUE(WaitForLog("Start animated GIF recording: screenrec000.gif")) << program.log();
        }
        MoveMouse(display.x, window, 10, 10);
        SleepMs(50);
        for (int i = 0; i < Presses; i++) {
            TapKey(display.x, XK_F12, 2);
            SleepMs(3);
        }
        // Until the log has stood still for a second: every press answered, the last files written.
        size_t logSize = 0;
        for (int still = 0, waited = 0; !c.escapeAtOnce && still < 1000 && waited < 30000; waited += 100, SleepMs(100))
            still = program.log().size() == logSize ? still + 100 : (logSize = program.log().size(), 0);
        long peak = PeakResidentMiB(program.pid);
        EXPECT_LT(peak, 700) << "MiB resident at the peak";
        if (c.recording) {
            ToggleRecording();
            EXPECT_TRUE(WaitForLog("Finish animated GIF recording")) << program.log();
        }
        auto escape = std::chrono::steady_clock::now();
        ExpectEscapeEndsCleanly();
        long endMs = (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - escape).count();
        EXPECT_LT(endMs, 2000) << "ms from Escape to the end";
        std::string log = program.log();
        int taken = CountOf(log, "Screenshot taken successfully");
        int refused = CountOf(log, "WARNING: SYSTEM: Screenshot not taken: ");
        std::printf("%s: %i taken, %i refused, peak %li MiB resident, ended %li ms after Escape\n", c.name, taken,
                    refused, peak, endMs);
        EXPECT_GE(taken + refused, Presses * 97 / 100) << log;
        EXPECT_LE(taken + refused, Presses);
        EXPECT_GE(taken, 32);
        EXPECT_EQ(PartsIn(program.workDir), std::vector<std::string>{});
        EXPECT_EQ(CountOf(log, "Screenshot failed"), 0) << log;
        int files = 0;
        for (const std::string &name : FilesIn(program.workDir)) {
            if (name.rfind("screenshot", 0) != 0) continue;
            files++;
            std::string error;
            ReadPng(program.workDir + "/" + name, &error);
            EXPECT_EQ(error, "") << name;
        }
        EXPECT_EQ(files, taken);
        if (c.recording) ExpectFinishedGif(program.workDir, "screenrec000.gif");
        program.kill();
        display.stop();
    }
}

// A signal while the X server does not answer (stopped): the program still ends within 2 s,
// with the recording finished under its final name.
TEST_F(Faults, SignalsEndItWhileTheServerIsStopped)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        Launch(ONDALUX_PATH);
        ToggleRecording();
        ASSERT_TRUE(WaitForLog("Start animated GIF recording: screenrec000.gif")) << program.log();
        SleepMs(700);
        kill(display.pid, SIGSTOP);
        SleepMs(300);
        kill(program.pid, signal);
        bool ended = program.waitExit(2000);
        kill(display.pid, SIGCONT);
        ASSERT_TRUE(ended) << "still running 2 s after the signal:\n" << program.log();
        ASSERT_TRUE(WIFEXITED(program.status)) << "ended by signal " << WTERMSIG(program.status);
        EXPECT_EQ(WEXITSTATUS(program.status), 128 + signal);
        ExpectFinishedGif(program.workDir, "screenrec000.gif");
        program.kill();
        display.stop();
    }
}

// Keys sent in one xdotool call, within one frame: a quick Left Control + F12 toggles the
// recording and takes no screenshot, and twice within one frame gives a recording of the frame
// on screen; F12 directly followed by Escape saves that screenshot.
TEST_F(Faults, KeysWithinOneFrameCountInOrder)
{
    Launch(ONDALUX_PATH);
    MoveMouse(display.x, window, 10, 10);
    SleepMs(50);
    for (int i = 0; i < 6; i++) {
        ASSERT_EQ(XdotoolKeys(display.name, "ctrl+F12"), 0);
        SleepMs(300);
    }
    EXPECT_TRUE(WaitForLog("Start animated GIF recording: screenrec002.gif")) << program.log();
    EXPECT_TRUE(WaitForLog("Finish animated GIF recording")) << program.log();
    SleepMs(300);
    EXPECT_FALSE(ScreenRecordingRunning()) << program.log();
    EXPECT_EQ(program.log().find("Screenshot taken"), std::string::npos) << program.log();
    // Started and stopped within one frame: the frame on screen, as a GIF any viewer opens.
    Picture shown = Shot();
    ASSERT_EQ(XdotoolKeys(display.name, "ctrl+F12 ctrl+F12"), 0);
    EXPECT_TRUE(WaitForLog("Start animated GIF recording: screenrec003.gif")) << program.log();
    SleepMs(500);
    EXPECT_FALSE(ScreenRecordingRunning()) << program.log();
    GifFrames gif = ReadGif(program.workDir + "/screenrec003.gif");
    EXPECT_EQ(gif.error, "") << program.log();
    ASSERT_GE(gif.frames.size(), 1u);
    EXPECT_TRUE(gif.frames[0].rgb == shown.rgb);
    ExpectEscapeEndsCleanly();
    program.kill();
    display.stop();

    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE("F12 Escape, try " + std::to_string(i));
        Launch(ONDALUX_PATH);
        MoveMouse(display.x, window, 10, 10);
        SleepMs(50);
        ASSERT_EQ(XdotoolKeys(display.name, "F12 Escape"), 0);
        ASSERT_TRUE(program.waitExit(5000)) << "still running after Escape";
        EXPECT_TRUE(WIFEXITED(program.status) && WEXITSTATUS(program.status) == 0) << program.log();
        std::string error;
        ReadPng(program.workDir + "/screenshot000.png", &error);
        EXPECT_EQ(error, "") << program.log();
        program.kill();
        display.stop();
    }
}

// The display lost while standard output and error are one pipe that nobody reads, full: the
// program still ends within 2 s, with status 1.
TEST_F(Faults, DisplayLostWithFullPipesEndsInTime)
{
    if (ThroughWine()) GTEST_SKIP() << "wine's programs keep their own pipes and X connection";
    StartOptions options;
    options.stdoutTo = "exec sleep 120";
    options.stdoutPipeBytes = 4096;
    options.errorsToReader = true;
    Launch(ONDALUX_PATH, options);
    for (int i = 0; i < 30; i++) ToggleRecording();  // lines enough to fill the pipe
    XKillClient(display.x, window);
    XSync(display.x, False);
    auto killed = std::chrono::steady_clock::now();
    ASSERT_TRUE(program.waitExit(4000)) << "still running 4 s after the display went";
    long ms = (long)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - killed).count();
    EXPECT_LT(ms, 2000) << "ms until it ended";
    ASSERT_TRUE(WIFEXITED(program.status)) << "ended by signal " << WTERMSIG(program.status);
    EXPECT_EQ(WEXITSTATUS(program.status), 1);
}

// At scale 2, a window smaller than the scale holds no picture: F12 and Left Control + F12
// give no empty file but a warning each; a window of 2 x 2 gives a picture of 1 x 1.
TEST_F(Faults, WindowSmallerThanItsScaleGivesNoEmptyFile)
{
    if (ThroughWine()) GTEST_SKIP() << "not magnified through wine";
    StartOptions options;
    options.env = {"ONDALUX_SCALE=2"};
    Launch(ONDALUX_PATH, options);
    struct Case {
        int width, height;
        const char *size;  // as the warnings give it, or nullptr where a picture is taken
    } cases[] = {{1, 1, "1x1"}, {3, 1, "3x1"}, {1, 500, "1x500"}, {2, 2, nullptr}};
    int shots = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ResizeWindow(display.x, window, c.width, c.height);
        SleepMs(300);
        int width = 0, height = 0;
        ASSERT_TRUE(WindowSize(display.x, window, &width, &height));
        ASSERT_EQ(width, c.width);
        ASSERT_EQ(height, c.height);
        size_t logBefore = program.log().size();
        MoveMouse(display.x, window, 0, 0);
        SleepMs(50);
        TapKey(display.x, XK_F12, 30);
        SleepMs(50);
        TapKey(display.x, XK_F12, 30, XK_Control_L);
        SleepMs(50);
        TapKey(display.x, XK_F12, 30, XK_Control_L);
        if (c.size == nullptr) {
            std::string name = "screenshot00" + std::to_string(shots++) + ".png";
            ASSERT_TRUE(WaitForLog("[" + name + "] Screenshot taken successfully")) << program.log();
            std::string error;
            Picture p = ReadPng(program.workDir + "/" + name, &error);
            EXPECT_EQ(error, "");
            EXPECT_EQ(p.width, 1);
            EXPECT_EQ(p.height, 1);
            EXPECT_TRUE(WaitForLog("Finish animated GIF recording")) << program.log();
            continue;
        }
        std::string why = std::string(": the window (") + c.size + ") is smaller than its scale of 2";
        EXPECT_TRUE(WaitForLog("WARNING: SYSTEM: Screenshot not taken" + why)) << program.log().substr(logBefore);
        EXPECT_TRUE(WaitForLog("WARNING: SYSTEM: GIF recording not started" + why)) << program.log().substr(logBefore);
        EXPECT_EQ(program.log().find("Start animated GIF", logBefore), std::string::npos) << program.log().substr(logBefore);
    }
    for (const std::string &name : FilesIn(program.workDir))
        if (name != "output.log") {
            EXPECT_GT(std::filesystem::file_size(program.workDir + "/" + name), 0u) << name;
        }
    ResizeWindow(display.x, window, 1728, 972);
    SleepMs(300);
    ExpectEscapeEndsCleanly();
}

}  // namespace
