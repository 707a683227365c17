// Left Control + F12 in the real programs: the GIF they record, what it holds, and what
// happens when the window closes, resizes or the folder cannot be written.
// SPDX-License-Identifier: Zlib
#include "program_fixture.h"  // first: gtest before the X headers, whose None is a macro

#include <X11/keysym.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>

#include "gif_frames.h"

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

class Recording : public ProgramTest {
protected:
    double startedAt = 0, stoppedAt = 0;  // when the keys that started and ended it went down
    static constexpr double KeyAfter = 0.05;  // ToggleRecording's key, after the pointer's move

    std::string gifPath() { return program.workDir + "/screenrec000.gif"; }

    void StartRecording()
    {
        startedAt = Now() + KeyAfter;
        ToggleRecording();
        ASSERT_TRUE(WaitForLog("INFO: SYSTEM: Start animated GIF recording: screenrec000.gif")) << program.log();
    }

    void StopRecording()
    {
        stoppedAt = Now() + KeyAfter;
        ToggleRecording();
        ASSERT_TRUE(WaitForLog("INFO: SYSTEM: Finish animated GIF recording")) << program.log();
    }

    // The finished file, and no half-written one beside it: it plays as long as the recording
    // took (the keys reach the program within a frame or two), a frame every sixth of a second.
    GifFrames ReadFinishedGif(size_t minFrames)
    {
        for (const std::string &name : FilesIn(program.workDir))
            EXPECT_FALSE(HasSuffix(name, ".part")) << "left behind: " << name;
        GifFrames gif = ReadGif(gifPath());
        EXPECT_EQ(gif.error, "") << gifPath();
        EXPECT_EQ(gif.width, 1728);
        EXPECT_EQ(gif.height, 972);
        EXPECT_TRUE(gif.loopsForever);
        EXPECT_GE(gif.frames.size(), minFrames);
        for (size_t i = 0; i < gif.frames.size(); i++)
            EXPECT_FALSE(ShowsIndicator(gif.frames[i])) << "the indicator was recorded in frame " << i;
        int playsCs = std::accumulate(gif.delaysCs.begin(), gif.delaysCs.end(), 0);
        // wine passes Left Control + F12 on later than Escape or a resize: the start lags more.
        if (stoppedAt > startedAt && startedAt > 0) {
            EXPECT_NEAR(playsCs, (stoppedAt - startedAt) * 100, ThroughWine() ? 40 : 12)
                << "hundredths of a second it plays";
        }
        if (gif.frames.size() > 2) {
            double meanCs = (double)(playsCs - gif.delaysCs.back()) / (double)(gif.frames.size() - 1);
            EXPECT_NEAR(meanCs, 100.0 / 6, 2) << "hundredths of a second between frames";
        }
        return gif;
    }

    // Sees the blinking indicator on screen within a few seconds; shown, when given, is the
    // picture with it.
    bool IndicatorShows(Picture *shown = nullptr)
    {
        for (int waited = 0; waited < 3000; waited += 40) {
            Picture p = Capture(display.x, window);
            if (ShowsIndicator(p)) {
                if (shown != nullptr) *shown = std::move(p);
                return true;
            }
            SleepMs(40);
        }
        return false;
    }
};

TEST_F(Recording, OndaluxRecordsASweep)
{
    Launch(ONDALUX_PATH);
    Picture before = Shot();
    StartRecording();
    EXPECT_TRUE(IndicatorShows());
    SleepMs(1000);
    Drag(display.x, window, KnobX(50, 10, 85), LambdaY, 0, LambdaY);
    SleepMs(1000);
    // The picture on screen without the blinking indicator, which the file never holds.
    Picture after = Shot();
    for (int waited = 0; ShowsIndicator(after) && waited < 3000; waited += 50) {
        SleepMs(50);
        after = Shot();
    }
    StopRecording();

    GifFrames gif = ReadFinishedGif(5);
    if (gif.frames.size() < 2) return;
    // The palette is exact: the first frame is the default picture, pixel for pixel.
    EXPECT_EQ(gif.frames.front().at(609, 489), Highlight) << "first frame: " << Describe(gif.frames.front().at(609, 489));
    EXPECT_TRUE(gif.frames.front().rgb == before.rgb) << "the first frame differs from the picture before";
    EXPECT_EQ(MissingShortCrests(gif.frames.back()), std::vector<int>{}) << "last frame";
    // Each frame holds only what changed: painted over each other, they end as the picture.
    EXPECT_TRUE(gif.frames.back().rgb == after.rgb) << "the last frame differs from the picture after the sweep";
    ExpectEscapeEndsCleanly();
}

// A still picture: every frame is the picture on screen, and after the first each takes a
// few bytes (a whole frame of it takes about 50 KiB).
TEST_F(Recording, StillPictureGivesASmallFile)
{
    Launch(ONDALUX_PATH);
    MoveMouse(display.x, window, 10, 10);
    Settle();
    Picture still = Shot();
    StartRecording();
    SleepMs(2000);
    StopRecording();
    GifFrames gif = ReadFinishedGif(8);
    for (size_t i = 0; i < gif.frames.size(); i++) EXPECT_TRUE(gif.frames[i].rgb == still.rgb) << "frame " << i;
    EXPECT_LT(std::filesystem::file_size(gifPath()), 64u * 1024) << gif.frames.size() << " frames, " << std::filesystem::file_size(gifPath()) << " bytes";
    ExpectEscapeEndsCleanly();
}

// The indicator changes nothing but the window's top left corner, over the incident wave:
// the panel, its labels and values show as before.
TEST_F(Recording, IndicatorHidesNoLabel)
{
    Launch(ONDALUX_PATH);
    Picture before = Shot(), shown;
    StartRecording();
    ASSERT_TRUE(IndicatorShows(&shown));
    ASSERT_EQ(shown.width, before.width);
    int changed = 0;
    for (int y = 0; y < before.height; y++)
        for (int x = 0; x < before.width; x++) {
            if (before.at(x, y) == shown.at(x, y)) continue;
            changed++;
            EXPECT_TRUE(x < 200 && y < 35) << "the indicator changed (" << x << ", " << y << ")";
            if (!(x < 200 && y < 35)) return;
        }
    EXPECT_GT(changed, 100);
    StopRecording();
    ExpectEscapeEndsCleanly();
}

TEST_F(Recording, FixedProgramRecordsToo)
{
    Launch(ONDALUX_FIXED_PATH);
    StartRecording();
    SleepMs(1500);
    StopRecording();
    GifFrames gif = ReadFinishedGif(3);
    if (!gif.frames.empty()) {
        EXPECT_EQ(gif.frames.back().at(604, 486), Highlight);
    }
    ExpectEscapeEndsCleanly();
}

// Where another client holds Left Control + F12 (xfwm4's default shortcuts do), the program
// says so at start and Left Control + Shift + F12 records.
TEST_F(Recording, SecondChordWhereTheDesktopTakesTheFirst)
{
    std::string error;
    ASSERT_TRUE(display.start(1920, 1200, &error)) << error;
    // Grabbed as a window manager grabs its shortcuts: with and without Caps Lock and Num Lock.
    KeyCode f12 = XKeysymToKeycode(display.x, XK_F12);
    for (unsigned locks : {0u, (unsigned)LockMask, (unsigned)Mod2Mask, (unsigned)(LockMask | Mod2Mask)})
        XGrabKey(display.x, f12, ControlMask | locks, DefaultRootWindow(display.x), False, GrabModeAsync, GrabModeAsync);
    XSync(display.x, False);
    Launch(ONDALUX_PATH);
    // Only the X11 build can tell (ONDALUX_PROGRAMS runs the Windows build through wine).
    if (std::getenv("ONDALUX_PROGRAMS") == nullptr) {
        EXPECT_TRUE(WaitForLog("WARNING: KEYS: Left Control + F12 is a shortcut of another program on this desktop: "
                               "Left Control + Shift + F12 starts and stops the GIF recording")) << program.log();
    }

    ToggleRecording();  // taken by the grab: nothing happens
    SleepMs(500);
    EXPECT_EQ(program.log().find("Start animated GIF recording"), std::string::npos) << program.log();
    for (const char *expected : {"INFO: SYSTEM: Start animated GIF recording: screenrec000.gif",
                                 "INFO: SYSTEM: Finish animated GIF recording"}) {
        TapKey(display.x, XK_F12, 80, XK_Control_L, XK_Shift_L);
        EXPECT_TRUE(WaitForLog(expected)) << program.log();
        SleepMs(500);
    }
    ReadFinishedGif(1);
    ExpectEscapeEndsCleanly();
}

// Without another client's grab, nothing is said about the keys.
TEST_F(Recording, NoWordOnKeysWhereTheChordIsFree)
{
    Launch(ONDALUX_FIXED_PATH);
    SleepMs(300);
    EXPECT_EQ(program.log().find("KEYS:"), std::string::npos) << program.log();
}

// A number whose file exists is skipped; the earlier file stays as it was.
TEST_F(Recording, NumberInUseIsSkipped)
{
    Launch(ONDALUX_PATH);
    { std::ofstream(gifPath()) << "an earlier recording"; }
    ToggleRecording();
    ASSERT_TRUE(WaitForLog("INFO: SYSTEM: Start animated GIF recording: screenrec001.gif")) << program.log();
    SleepMs(500);
    StopRecording();
    std::ifstream earlier(gifPath());
    std::string text((std::istreambuf_iterator<char>(earlier)), {});
    EXPECT_EQ(text, "an earlier recording");
    GifFrames gif = ReadGif(program.workDir + "/screenrec001.gif");
    EXPECT_EQ(gif.error, "");
    EXPECT_FALSE(gif.frames.empty());
}

TEST_F(Recording, EscapeWhileRecordingFinishesTheFile)
{
    Launch(ONDALUX_PATH);
    StartRecording();
    SleepMs(1000);
    stoppedAt = Now() + KeyAfter;  // Escape goes after the pointer's move too
    ExpectEscapeEndsCleanly();
    EXPECT_NE(program.log().find("INFO: SYSTEM: Finish animated GIF recording"), std::string::npos) << program.log();
    ReadFinishedGif(2);
}

TEST_F(Recording, ResizeEndsTheRecordingAsItStands)
{
    Launch(ONDALUX_PATH);
    StartRecording();
    SleepMs(800);
    stoppedAt = Now();
    ResizeWindow(display.x, window, 1280, 720);
    EXPECT_TRUE(WaitForLog("GIF recording ends, screenrec000.gif kept as it stands")) << program.log();
    EXPECT_TRUE(WaitForLog("INFO: SYSTEM: Finish animated GIF recording")) << program.log();
    ReadFinishedGif(2);
    ExpectEscapeEndsCleanly();
}

// A folder that cannot be written, or that is gone: the warning says so (its removal once,
// however many captures fail), no file is left, and the program runs on.
TEST_F(Recording, UnwritableFolderKeepsTheProgramRunning)
{
    char dirTemplate[] = "/tmp/ondalux-unwritable-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    std::string folder = dirTemplate;
    Launch(ONDALUX_PATH, folder);
    // The superuser writes into any folder whatever its mode: for it the folder goes away.
    bool removed = geteuid() == 0;
    if (removed) ASSERT_EQ(rmdir(folder.c_str()), 0);
    else ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    const std::string warning =
        removed ? "WARNING: SYSTEM: The folder the program started in was removed: screenshots and recordings can no "
                  "longer be saved"
                : "WARNING: SYSTEM: GIF recording failed, screenrec000.gif not saved: cannot create screenrec000.gif.part: ";

    for (int i = 0; i < 2; i++) {
        ToggleRecording();
        EXPECT_TRUE(WaitForLog(warning)) << program.log();
        SleepMs(300);
    }
    EXPECT_TRUE(program.running()) << program.log();
    std::string log = program.log();
    EXPECT_EQ(log.find("Start animated GIF recording"), std::string::npos) << log;
    if (removed) {
        EXPECT_EQ(log.find(warning), log.rfind(warning)) << "said more than once:\n" << log;
        EXPECT_EQ(log.find("GIF recording failed"), std::string::npos) << log;
    }
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{});
    ExpectEscapeEndsCleanly();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
