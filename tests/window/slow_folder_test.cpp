// A start folder that writes slowly, as a network home folder or a FUSE mount does: the shim
// slow_folder.cpp, preloaded into the program, lets its files take 50 ms to create or rename
// and their bytes go at a given rate. The window keeps its frame rate while screenshots are
// written, every press gives its file in order, a recording keeps its frames on time; Escape
// closes the window at once and says what it still writes, and a signal names what it leaves.
// SPDX-License-Identifier: Zlib
#include "program_fixture.h"  // first: gtest before the X headers, whose None is a macro

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <numeric>

#include "gif_frames.h"
#include "png_read.h"

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

int CountOf(const std::string &text, const std::string &what)
{
    int count = 0;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) count++;
    return count;
}

class SlowFolder : public ProgramTest {
protected:
    std::string folder;

    void SetUp() override
    {
        // wine writes its files through its own server, which the shim does not see.
        if (ThroughWine()) GTEST_SKIP() << "the shim cannot slow wine's files";
        char dirTemplate[] = "/tmp/ondalux-slow-XXXXXX";
        ASSERT_NE(mkdtemp(dirTemplate), nullptr);
        folder = dirTemplate;
    }

    void TearDown() override
    {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

    // ondalux started in the slow folder, its files' bytes going at bytesPerSecond.
    void LaunchSlow(int bytesPerSecond)
    {
        StartOptions options;
        options.runIn = folder;
        options.separateErrors = true;
        options.env = {std::string("LD_PRELOAD=") + SLOW_FOLDER_SHIM, "SLOW_FOLDER=" + folder,
                       "SLOW_FOLDER_BYTES_PER_SECOND=" + std::to_string(bytesPerSecond), "SLOW_FOLDER_CALL_MS=50"};
        Launch(ONDALUX_PATH, options);
    }

    void PressF12(int times)
    {
        MoveMouse(display.x, window, 10, 10);
        SleepMs(50);
        for (int i = 0; i < times; i++) {
            TapKey(display.x, XK_F12, 20);
            SleepMs(30);  // a press in the same millisecond as the release is a repeat
        }
    }

    // Frames a second the window shows while the Winkel knob is dragged to and fro at an even
    // speed (ten pixels a frame): its slider's row read as fast as the server gives it,
    // counted each time it changes.
    double FramesShownPerSecond(double seconds)
    {
        const int left = KnobX(20, 0, 180), right = KnobX(160, 0, 180);
        MoveMouse(display.x, window, KnobX(90, 0, 180), WinkelY);
        SleepMs(50);
        MouseButton(display.x, true);
        std::vector<char> last;
        int changes = 0;
        for (double start = Now(), t = 0; t < seconds; t = Now() - start) {
            double at = std::fmod(t * 600, 2.0 * (right - left));  // pixels along the way to and fro
            MoveMouse(display.x, window, left + (int)(at < right - left ? at : 2 * (right - left) - at), WinkelY);
            XImage *row = XGetImage(display.x, window, 0, WinkelY, SliderRight, 1, AllPlanes, ZPixmap);
            if (row == nullptr) break;
            std::vector<char> now(row->data, row->data + row->bytes_per_line);
            XDestroyImage(row);
            if (!last.empty() && now != last) changes++;
            last.swap(now);
            SleepMs(2);  // a few looks a frame, and no flood of requests that holds the server up
        }
        MouseButton(display.x, false);
        return changes / seconds;
    }

    // Waits until the log has said text count times.
    bool WaitForLogCount(const std::string &text, int count, int timeoutMs)
    {
        for (int waited = 0; waited < timeoutMs; waited += 100, SleepMs(100))
            if (CountOf(program.log(), text) >= count) return true;
        return false;
    }
};

// Five screenshots at 50 KB/s take seconds to write: the frames go on meanwhile as fast as
// before them, and every press gives its file, numbered in order.
TEST_F(SlowFolder, FramesGoOnWhileScreenshotsAreWritten)
{
    LaunchSlow(50000);
    double before = FramesShownPerSecond(1.5);
    PressF12(5);
    double writing = FramesShownPerSecond(2);
    int written = CountOf(program.log(), "Screenshot taken successfully");
    std::printf("frames a second: %.1f before the screenshots, %.1f while they are written (%d of 5 written)\n", before,
                writing, written);
    EXPECT_LT(written, 5) << "written before the frames were counted: no measure";
    EXPECT_GT(before, 30);
    EXPECT_GE(writing, 0.85 * before);
    EXPECT_TRUE(WaitForLogCount("Screenshot taken successfully", 5, 20000)) << program.log();
    std::string log = program.log();
    for (int i = 0; i < 5; i++) {
        std::string name = "screenshot00" + std::to_string(i) + ".png";
        size_t at = log.find("[" + name + "] Screenshot taken successfully");
        EXPECT_NE(at, std::string::npos) << name;
        if (i > 0) {
            EXPECT_GT(at, log.find("[screenshot00" + std::to_string(i - 1) + ".png]")) << name << " out of order";
        }
        std::string error;
        ReadPng(folder + "/" + name, &error);
        EXPECT_EQ(error, "") << name;
    }
    ExpectEscapeEndsCleanly();
}

// A recording of a sweep at 100 KB/s holds a frame every sixth of a second, each shown for as
// long as it was on screen, however long the file then takes to write.
TEST_F(SlowFolder, RecordingKeepsItsFramesOnTime)
{
    LaunchSlow(100000);
    double startedAt = Now() + 0.05;  // the key goes after the pointer's move
    ToggleRecording();
    FramesShownPerSecond(3);
    double stoppedAt = Now() + 0.05;  // the key goes after the pointer's move
    ToggleRecording();
    ASSERT_TRUE(WaitForLog("INFO: SYSTEM: Finish animated GIF recording", 40000)) << program.log();
    GifFrames gif = ReadGif(folder + "/screenrec000.gif");
    ASSERT_EQ(gif.error, "");
    int playsCs = std::accumulate(gif.delaysCs.begin(), gif.delaysCs.end(), 0);
    std::printf("%zu frames, playing %d hundredths of a second, recorded for %.0f\n", gif.frames.size(), playsCs,
                (stoppedAt - startedAt) * 100);
    EXPECT_GE(gif.frames.size(), 16u);
    EXPECT_NEAR(playsCs, (stoppedAt - startedAt) * 100, 12);
    ExpectEscapeEndsCleanly();
}

// Escape with screenshots still to write: the window goes at once; after 2 s standard error
// says what is still being written; the program ends once all is saved, with status 0.
TEST_F(SlowFolder, EscapeClosesTheWindowAndWritesTheRest)
{
    LaunchSlow(50000);
    PressF12(5);
    TapKey(display.x, XK_Escape, 20);
    double pressed = Now();
    bool gone = false;
    while (!gone && Now() - pressed < 2) gone = WindowsByTitle(display.x, Title).empty();
    double goneAfter = Now() - pressed;
    EXPECT_TRUE(gone);
    EXPECT_LT(goneAfter, 0.5) << "seconds until the window went";
    ASSERT_TRUE(program.waitExit(20000)) << program.log();
    ASSERT_TRUE(WIFEXITED(program.status));
    EXPECT_EQ(WEXITSTATUS(program.status), 0);
    std::string errors = program.errors();
    EXPECT_EQ(errors.rfind("still writing ", 0), 0u) << errors;
    EXPECT_NE(errors.find("; the program ends once that is saved\n"), std::string::npos) << errors;
    EXPECT_EQ(CountOf(program.log(), "Screenshot taken successfully"), 5) << program.log();
    for (const std::string &name : FilesIn(folder)) EXPECT_FALSE(HasSuffix(name, ".part")) << name;
}

// A signal while screenshots wait on a folder that takes seconds for each: the program keeps
// its bound of about 1.5 s, and the log names the part it leaves and every press not saved.
TEST_F(SlowFolder, SignalNamesWhatItLeaves)
{
    LaunchSlow(10000);
    PressF12(5);
    SleepMs(500);
    kill(program.pid, SIGTERM);
    double signalled = Now();
    ASSERT_TRUE(program.waitExit(3000)) << program.log();
    EXPECT_LT(Now() - signalled, 2.0) << "seconds until it ended";
    ASSERT_TRUE(WIFEXITED(program.status));
    EXPECT_EQ(WEXITSTATUS(program.status), 128 + SIGTERM);
    std::string log = program.log();
    int taken = CountOf(log, "Screenshot taken successfully"), left = CountOf(log, "Screenshot not finished: "),
        lost = CountOf(log, "Screenshot not saved: the program ended before it was written");
    EXPECT_EQ(taken + left + lost, 5) << log;
    for (const std::string &name : FilesIn(folder)) {
        if (!HasSuffix(name, ".part")) continue;
        EXPECT_NE(log.find("the program ended while it was written; left as " + name), std::string::npos) << name;
    }
}

// The folder made read-only while screenshots are written: the part that can be neither
// renamed nor removed is named once, as this run's, and a recording started then does not
// take it for an earlier run's.
TEST_F(SlowFolder, ReadOnlyFolderNamesThePartLeftOnce)
{
    LaunchSlow(50000);
    PressF12(3);
    for (int waited = 0; waited < 10000 && !std::filesystem::exists(folder + "/screenshot001.png.part"); waited += 5)
        SleepMs(5);
    ASSERT_TRUE(std::filesystem::exists(folder + "/screenshot001.png.part")) << program.log();
    // The superuser writes into any folder whatever its mode, but not into an immutable one.
    bool root = geteuid() == 0;
    bool readOnly = root ? std::system(("chattr +i " + folder).c_str()) == 0 : chmod(folder.c_str(), 0555) == 0;
    if (!readOnly) GTEST_SKIP() << "cannot make a folder read-only here (chattr): the case is not run";
    EXPECT_TRUE(WaitForLog("screenshot001.png not saved: cannot rename screenshot001.png.part: ", 10000)) << program.log();
    EXPECT_TRUE(WaitForLog("; screenshot001.png.part is left behind: cannot remove it: ")) << program.log();
    ToggleRecording();
    EXPECT_TRUE(WaitForLog("GIF recording failed")) << program.log();
    std::string log = program.log();
    EXPECT_EQ(CountOf(log, "screenshot001.png.part"), 2) << log;  // the rename's reason, and the part left
    EXPECT_EQ(log.find("kept as .part by an earlier run"), std::string::npos) << log;
    if (root) EXPECT_EQ(std::system(("chattr -i " + folder).c_str()), 0);
    else chmod(folder.c_str(), 0755);
    ExpectEscapeEndsCleanly();
}

}  // namespace
