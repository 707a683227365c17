// A still picture in the real programs: nothing is drawn while nothing changes, yet a click
// after a rest moves the slider as before, and a window uncovered or restored shows its
// picture again at once.
// SPDX-License-Identifier: Zlib
#include "program_fixture.h"  // first: gtest before the X headers, whose None is a macro

#include <X11/Xutil.h>

#include <fstream>
#include <sstream>

namespace {

// The CPU time a process has used so far (user and system), in seconds.
double CpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));  // after the name, which may hold spaces
    std::string field;
    long ticks = 0;
    for (int i = 3; fields >> field && i <= 15; i++)
        if (i >= 14) ticks += std::stol(field);
    return (double)ticks / (double)sysconf(_SC_CLK_TCK);
}

struct Program {
    const char *name;
    const char *path;
};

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

// Left alone, a program draws nothing: far less than a core's tenth, where drawing 60 frames
// a second takes about half of one.
TEST_P(Rest, NothingIsDrawnWhileNothingChanges)
{
    Launch(GetParam().path);
    MoveMouse(display.x, window, 10, 10);
    SleepMs(500);
    double before = CpuSeconds(program.pid);
    SleepMs(2000);
    double share = (CpuSeconds(program.pid) - before) / 2.0;
    EXPECT_LT(share, 0.10) << GetParam().name << " used " << share * 100 << " % of a core at rest";
    EXPECT_TRUE(program.running()) << program.log();
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, Rest,
                         testing::Values(Program{"ondalux", ONDALUX_PATH}, Program{"ondalux_fixed", ONDALUX_FIXED_PATH}),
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
