// A still picture in the real programs: they sleep while nothing changes, yet a click after a
// rest moves the slider as before, and a window uncovered or restored shows its picture again
// at once. (wake_test.cpp: each thing that wakes them.)
// SPDX-License-Identifier: Zlib
#include "program_fixture.h"  // first: gtest before the X headers, whose None is a macro

#include <X11/Xutil.h>
#include <X11/keysym.h>


namespace {

struct Program {
    const char *name;
    const char *path;
    bool heaviest;  // Lambda 10 and D 150 (by keys), Winkel 90: the most the picture holds
};

void PrintTo(const Program &p, std::ostream *os) { *os << p.name; }

class Rest : public ProgramTest, public testing::WithParamInterface<Program> {
protected:
    // A click on the Lambda bar at the knob's place for value, then the picture once settled.
    Picture ClickLambda(float value)
    {
        MoveMouse(display.x, window, KnobX(value, 10, 85), LambdaY);
        SleepMs(50);
        MouseButton(display.x, true);
        SleepMs(100);
        MouseButton(display.x, false);
        MoveMouse(display.x, window, 10, 10);
        Settle();
        return Shot();
    }
};

// Left alone, a program sleeps until something may change its picture: over 3 s its threads
// do not wake (before, the frames woke 60 times a second to build and compare the picture's
// list), and it and the X server use at most 0.3 % of a core, at the default setting and at
// the heaviest.
TEST_P(Rest, StillProgramSleeps)
{
    Launch(GetParam().path);
    if (GetParam().heaviest) {
        MoveMouse(display.x, window, 10, 10);
        for (unsigned long key : {XK_Tab, XK_Home, XK_Tab, XK_End}) TapKey(display.x, key, 60);
    }
    MoveMouse(display.x, window, 10, 10);
    Settle();
    SleepMs(500);
    ProcessUse program0 = UseOf(program.pid), server0 = UseOf(display.pid);
    SleepMs(3000);
    ProcessUse program1 = UseOf(program.pid), server1 = UseOf(display.pid);
    double share = (program1.cpuSeconds - program0.cpuSeconds + server1.cpuSeconds - server0.cpuSeconds) / 3;
    EXPECT_LT(share, 0.003) << GetParam().name << ": program and X server used " << share * 100 << " % of a core";
    EXPECT_LE(program1.sleeps - program0.sleeps, 2) << GetParam().name << "'s threads woke that often in 3 s";
    EXPECT_TRUE(program.running()) << program.log();
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, Rest,
                         testing::Values(Program{"ondalux", ONDALUX_PATH, false}, Program{"ondalux_fixed", ONDALUX_FIXED_PATH, false},
                                         Program{"ondalux_heaviest", ONDALUX_PATH, true},
                                         Program{"ondalux_fixed_heaviest", ONDALUX_FIXED_PATH, true}),
                         [](const testing::TestParamInfo<Program> &i) { return std::string(i.param.name); });

// After a rest, a click on the Lambda bar moves the slider, and the picture is then a fresh
// program's at that setting, clicked at once.
TEST_F(Rest, AClickAfterARestMovesTheSlider)
{
    Launch(ONDALUX_PATH);
    Picture still = Shot();
    SleepMs(1500);
    Picture moved = ClickLambda(20);
    EXPECT_FALSE(moved.rgb == still.rgb) << "the click changed nothing";
    ExpectEscapeEndsCleanly();
    display.stop();

    Launch(ONDALUX_PATH);
    EXPECT_TRUE(ClickLambda(20).rgb == moved.rgb) << "the picture after the rest differs from a fresh program's";
}

class Uncovered : public ProgramTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override { withWindowManager = GetParam(); }

    // A black window of the harness's own over part of the program's, for a while.
    void CoverForAWhile()
    {
        int x, y;
        ASSERT_TRUE(WindowPosition(display.x, window, &x, &y));
        XSetWindowAttributes attributes = {};
        attributes.override_redirect = True;
        attributes.background_pixel = BlackPixel(display.x, DefaultScreen(display.x));
        Window cover = XCreateWindow(display.x, DefaultRootWindow(display.x), x + 100, y + 100, 900, 800, 0,
                                     CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                                     &attributes);
        XMapRaised(display.x, cover);
        XSync(display.x, False);
        SleepMs(400);
        EXPECT_EQ(Capture(display.x, DefaultRootWindow(display.x)).at(x + 500, y + 500), (Rgb{0, 0, 0}))
            << "the cover does not show";
        XDestroyWindow(display.x, cover);
        XSync(display.x, False);
    }
};

// Covered by another window and uncovered, the window shows its picture within a few frames,
// with or without a window manager; with one, also when restored from minimised.
TEST_P(Uncovered, ShowsThePictureAgain)
{
    Launch(ONDALUX_PATH);
    MoveMouse(display.x, window, 10, 10);
    Settle();
    Picture still = Shot();
    CoverForAWhile();
    SleepMs(200);
    EXPECT_TRUE(Shot().rgb == still.rgb) << "the uncovered part was not drawn again";
    if (!withWindowManager) return;

    XIconifyWindow(display.x, window, DefaultScreen(display.x));
    XSync(display.x, False);
    SleepMs(500);
    XMapRaised(display.x, window);
    XSync(display.x, False);
    SleepMs(500);
    EXPECT_TRUE(Shot().rgb == still.rgb) << "restored from minimised without its picture";
}

INSTANTIATE_TEST_SUITE_P(Window, Uncovered, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool> &i) { return i.param ? "WithOpenbox" : "Alone"; });

}  // namespace
