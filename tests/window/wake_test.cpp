// What wakes a still program, each within a few frames: input of every kind and a resize
// (the picture follows), focus and moves (the frames look), a held key's repeat
// where the server sends none, a failure the capture writer tells and the end of its notice,
// the recording indicator's blink, and every way the program ends.
// SPDX-License-Identifier: Zlib
#include "program_fixture.h"  // first: gtest before the X headers, whose None is a macro

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>


namespace {

// How long a wake may take, from its cause to the picture on screen: a few frames; through
// wine, whose every step passes its server, more.
int PromptMs() { return ThroughWine() ? 600 : 250; }

using Clock = std::chrono::steady_clock;

long MsSince(Clock::time_point start)
{
    return (long)std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

bool Same(const Picture &a, const Picture &b) { return a.width == b.width && a.height == b.height && a.rgb == b.rgb; }

// True when the maroon dot of the indicator or a notice shows at the window's top left; only
// that corner is read, so that it can be looked at every few milliseconds.
bool MarkShows(Display *x, Window w)
{
    XImage *image = XGetImage(x, w, 0, 0, 60, 40, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bool shows = false;
    for (int y = 11; y <= 29 && !shows; y++)
        for (int px = 21; px <= 39 && !shows; px++) {
            unsigned long pixel = XGetPixel(image, px, y);
            shows = Rgb{(uint8_t)(pixel >> 16), (uint8_t)(pixel >> 8), (uint8_t)pixel} == Maroon;
        }
    XDestroyImage(image);
    return shows;
}

void Nothing(Display *, Window) {}

// A cause that changes the picture: what comes before it, the cause, and what tidies up.
struct PictureCause {
    const char *name;
    void (*prepare)(Display *x, Window w);
    void (*cause)(Display *x, Window w);
    void (*tidy)(Display *x, Window w);
};

void PrintTo(const PictureCause &c, std::ostream *os) { *os << c.name; }

const PictureCause PictureCauses[] = {
    {"PointerOverASlider", Nothing, [](Display *x, Window w) { MoveMouse(x, w, 600, DY); }, Nothing},
    {"Key", Nothing, [](Display *x, Window) { TapKey(x, XK_Tab, 60); }, Nothing},
    {"TapOnASlider", [](Display *x, Window w) { MoveMouse(x, w, KnobX(20, 10, 85), LambdaY); },
     [](Display *x, Window) { TapButton(x); }, Nothing},
    {"HeldDrag",
     [](Display *x, Window w) {
         MoveMouse(x, w, KnobX(50, 10, 85), LambdaY);
         SleepMs(100);
         MouseButton(x, true);
     },
     [](Display *x, Window w) { MoveMouse(x, w, KnobX(30, 10, 85), LambdaY); },
     [](Display *x, Window) { MouseButton(x, false); }},
    {"Resize", Nothing, [](Display *x, Window w) { ResizeWindow(x, w, 1280, 720); }, Nothing},
};

class PictureCauseTest : public ProgramTest, public testing::WithParamInterface<PictureCause> {};

// From a rest, the picture has followed the cause within a few frames: it differs from the
// one before and is already the one it settles to.
TEST_P(PictureCauseTest, PictureFollowsAtOnce)
{
    const PictureCause &c = GetParam();
    Launch(ONDALUX_PATH);
    MoveMouse(display.x, window, 10, 10);
    c.prepare(display.x, window);
    Settle();
    SleepMs(300);  // at rest
    Picture before = Shot();
    c.cause(display.x, window);
    SleepMs(PromptMs());
    Picture soon = Shot();
    Settle();
    Picture settled = Shot();
    c.tidy(display.x, window);
    EXPECT_FALSE(Same(soon, before)) << "nothing changed within " << PromptMs() << " ms";
    EXPECT_TRUE(Same(soon, settled)) << "the picture was still on its way after " << PromptMs() << " ms";
    ExpectEscapeEndsCleanly();
}

INSTANTIATE_TEST_SUITE_P(Wake, PictureCauseTest, testing::ValuesIn(PictureCauses),
                         [](const testing::TestParamInfo<PictureCause> &i) { return std::string(i.param.name); });

// A change of the window's state that leaves the picture as it is: the frames look at once
// (and draw it again where the window system may have lost it, window_desktop.cpp).
struct StateCause {
    const char *name;
    void (*prepare)(Display *x, Window w);
    void (*cause)(Display *x, Window w);
};

void PrintTo(const StateCause &c, std::ostream *os) { *os << c.name; }

void FocusRoot(Display *x, Window) { XSetInputFocus(x, DefaultRootWindow(x), RevertToNone, CurrentTime); }

const StateCause StateCauses[] = {
    {"FocusLeaves", Nothing, FocusRoot},
    {"FocusComes", FocusRoot, [](Display *x, Window w) { XSetInputFocus(x, w, RevertToNone, CurrentTime); }},
    {"Move", Nothing, [](Display *x, Window w) { XMoveWindow(x, w, 40, 30); }},
};

class StateCauseTest : public ProgramTest, public testing::WithParamInterface<StateCause> {};

// At rest the program's threads sleep on; the cause wakes them within a few frames.
TEST_P(StateCauseTest, FramesLookAtOnce)
{
    const StateCause &c = GetParam();
    Launch(ONDALUX_PATH);
    MoveMouse(display.x, window, 10, 10);
    c.prepare(display.x, window);
    XSync(display.x, False);
    Settle();
    SleepMs(300);
    long before = UseOf(program.pid).sleeps;
    SleepMs(500);
    ASSERT_EQ(UseOf(program.pid).sleeps, before) << "awake at rest";
    c.cause(display.x, window);
    XSync(display.x, False);
    SleepMs(PromptMs());
    EXPECT_GT(UseOf(program.pid).sleeps, before) << "the frames did not look within " << PromptMs() << " ms";
    ExpectEscapeEndsCleanly();
}

INSTANTIATE_TEST_SUITE_P(Wake, StateCauseTest, testing::ValuesIn(StateCauses),
                         [](const testing::TestParamInfo<StateCause> &i) { return std::string(i.param.name); });

class Wake : public ProgramTest {};

// With the server's auto-repeat off, as some desktops set it, a value key held down repeats
// by the program's own clock (after half a second, 30 times a second) though no event comes:
// Right held for 1.5 s takes Lambda from 50 to about 81.
TEST_F(Wake, HeldKeyRepeatsWithoutTheServersAutoRepeat)
{
    Launch(ONDALUX_PATH);
    XAutoRepeatOff(display.x);
    XSync(display.x, False);
    MoveMouse(display.x, window, 10, 10);
    TapKey(display.x, XK_Tab, 60);
    Settle();
    KeyEvent(display.x, XK_Right, true);
    SleepMs(1500);
    KeyEvent(display.x, XK_Right, false);
    Settle();
    const SliderBar lambda = {"Lambda", 71, 827, 1586, 35, 10, 85};
    int knob = FocusedKnobLeft(Shot(), lambda);
    EXPECT_GE(knob, KnobLeft(lambda, 75)) << "Right held did not repeat by the clock";
    EXPECT_LE(knob, KnobLeft(lambda, 85));
    ExpectEscapeEndsCleanly();
}

// A screenshot that the writer fails long after its frame, while the program rests (its
// folder is removed while the file's creation takes 600 ms): the failure's notice shows
// within a few frames of the writer's word, and goes 3 s later, on time.
TEST_F(Wake, WritersFailureShowsAndItsNoticeGoesOnTime)
{
    if (ThroughWine()) GTEST_SKIP() << "wine's file calls pass the slow folder's shim by";
    char pattern[] = "/tmp/ondalux-wake-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string folder = pattern;
    StartOptions options;
    options.runIn = folder;
    options.env = {std::string("LD_PRELOAD=") + SLOW_FOLDER_SHIM, "SLOW_FOLDER=" + folder, "SLOW_FOLDER_CALL_MS=600"};
    Launch(ONDALUX_PATH, options);
    MoveMouse(display.x, window, 10, 10);
    Settle();
    TapKey(display.x, XK_F12, 80);
    ASSERT_EQ(rmdir(folder.c_str()), 0) << "the start folder could not be removed";
    ASSERT_TRUE(WaitForLog("The folder the program started in was removed", 5000)) << program.log();
    auto told = Clock::now();
    while (!MarkShows(display.x, window) && MsSince(told) < 3000) SleepMs(5);
    long shownAfter = MsSince(told);
    EXPECT_LT(shownAfter, PromptMs()) << "ms until the notice showed";
    auto shown = Clock::now();
    while (MarkShows(display.x, window) && MsSince(shown) < 6000) SleepMs(5);
    EXPECT_NEAR((double)MsSince(shown), 3000.0, (double)PromptMs()) << "ms the notice showed";
    ExpectEscapeEndsCleanly();
}

// While a still picture is recorded the indicator blinks by the clock, a quarter of a second
// on and off, though its frames into the file come every sixth of a second.
TEST_F(Wake, RecordingIndicatorBlinksOnTime)
{
    Launch(ONDALUX_PATH);
    MoveMouse(display.x, window, 10, 10);
    Settle();
    ToggleRecording();
    ASSERT_TRUE(WaitForLog("Start animated GIF recording")) << program.log();
    std::vector<long> changes;
    auto start = Clock::now();
    for (bool shown = MarkShows(display.x, window); MsSince(start) < 2600;) {
        if (MarkShows(display.x, window) != shown) {
            shown = !shown;
            changes.push_back(MsSince(start));
        }
        SleepMs(5);
    }
    ToggleRecording();
    ASSERT_GE(changes.size(), 8u) << "the indicator did not blink";
    for (size_t i = 1; i < changes.size(); i++)
        EXPECT_NEAR((double)(changes[i] - changes[i - 1]), 250.0, ThroughWine() ? 120.0 : 60.0) << "ms between changes " << i;
    ExpectEscapeEndsCleanly();
}

// Each ending of a still program: it ends through its frames, at once (a signal's second-long
// rescue never comes), with the ending's status.
TEST_F(Wake, EndingsOfAStillProgram)
{
    struct Case {
        const char *name;
        int signal;  // 0: not a signal
        int exitStatus;
        bool throughWine;
    } cases[] = {
        {"SIGINT", SIGINT, 128 + SIGINT, false},  {"SIGTERM", SIGTERM, 128 + SIGTERM, false},
        {"SIGHUP", SIGHUP, 128 + SIGHUP, false},  {"SIGQUIT", SIGQUIT, 128 + SIGQUIT, false},
        {"close request", 0, 0, true},            {"window destroyed", 0, 0, false},
        {"the X server ends", 0, 1, false},
    };
    for (const Case &c : cases) {
        if (ThroughWine() && !c.throughWine) continue;
        SCOPED_TRACE(c.name);
        Launch(ONDALUX_PATH);
        MoveMouse(display.x, window, 10, 10);
        Settle();
        SleepMs(300);
        std::string name = c.name;
        auto asked = Clock::now();
        if (c.signal != 0) kill(program.pid, c.signal);
        else if (name == "close request") RequestClose(display.x, window);
        else if (name == "window destroyed") { XDestroyWindow(display.x, window); XSync(display.x, False); }
        else display.stop();
        ASSERT_TRUE(program.waitExit(3000)) << "still running; output:\n" << program.log();
        long ms = MsSince(asked);
        EXPECT_LT(ms, ThroughWine() ? WineEndMs : 900) << "ms until it ended";
        ASSERT_TRUE(WIFEXITED(program.status)) << "ended by signal " << WTERMSIG(program.status);
        EXPECT_EQ(WEXITSTATUS(program.status), c.exitStatus) << program.log();
        if (c.signal != 0) {
            EXPECT_NE(program.log().find("Window closed successfully"), std::string::npos) << program.log();
        }
        program.kill();
        display.stop();
    }
}

}  // namespace
