// Both programs on a 200 % desktop (a 3840 x 2160 screen with Xft.dpi 192, or GDK_SCALE=2):
// the window is twice the size, and its picture is the picture of a 1728 x 972 window with
// every pixel a 2 x 2 block; the mouse lands where it would at 100 %, and F12 saves the
// picture at 1728 x 972.
// SPDX-License-Identifier: Zlib
#include "program_fixture.h"

#include "png_read.h"

#include <tuple>

// After GoogleTest's headers: Xlib's None would clash with GoogleTest's.
#include <X11/Xatom.h>
#include <X11/keysym.h>

namespace {

// Xft.dpi in the display's X resources, as `xrdb -merge` leaves it on a HiDPI desktop.
void SetXftDpi(Display *x, int dpi)
{
    std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
    XChangeProperty(x, DefaultRootWindow(x), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    (const unsigned char *)resources.data(), (int)resources.size());
    XSync(x, False);
}

// The first pixel where big is not small magnified scale times, or "" when it is. Where big
// is not a whole multiple of the scale, the columns and rows left over are background.
std::string Unmagnified(const Picture &small, const Picture &big, int scale)
{
    if (big.width / scale != small.width || big.height / scale != small.height)
        return "size " + std::to_string(big.width) + " x " + std::to_string(big.height);
    return FirstDifference(big, [&](int x, int y) {
        bool inside = x < small.width * scale && y < small.height * scale;
        return inside ? small.at(x / scale, y / scale) : Background;
    });
}

// One program at 100 % beside the same at 200 %, each on a display of its own.
class HiDpi : public ProgramTest {
protected:
    VirtualDisplay wideDisplay;
    RunningProgram wide;
    Window wideWindow = 0;
    int wideShots = 0;

    void LaunchWide(const char *path, bool throughResources, int screenWidth = 3840, int screenHeight = 2160)
    {
        std::string error;
        ASSERT_TRUE(wideDisplay.start(screenWidth, screenHeight, &error)) << error;
        StartOptions options;
        if (throughResources) SetXftDpi(wideDisplay.x, 192);
        else options.env = {"GDK_SCALE=2"};
        ASSERT_TRUE(wide.start(path, wideDisplay.name, options));
        wideWindow = FindWindowByTitle(wideDisplay.x, Title, 10000);
        ASSERT_NE(wideWindow, 0u) << wide.log();
        for (int waited = 0; Capture(wideDisplay.x, wideWindow).at(5, 5) != Background; waited += 50) {
            ASSERT_LT(waited, 10000) << "no frame drawn; output:\n" << wide.log();
            SleepMs(50);
        }
        SleepMs(500);
    }

    // Lambda to 10 and D to 150 by the keys on both, the pointer resting above the band: the
    // heaviest picture, whose waves are drawn on the CPU where the renderer is llvmpipe.
    void HeaviestSetting()
    {
        for (auto [x, w, scale] : {std::tuple{display.x, window, 1}, std::tuple{wideDisplay.x, wideWindow, 2}}) {
            MoveMouse(x, w, 10 * scale, 10 * scale);
            SleepMs(50);
            for (unsigned long key : {XK_Tab, XK_Home, XK_Tab, XK_End}) TapKey(x, key, 60);
        }
    }

    // Both pictures once they have settled.
    std::string Compare()
    {
        Settle();
        SleepMs(300);
        Picture wideShot = Capture(wideDisplay.x, wideWindow);
        if (const char *dir = std::getenv("ONDALUX_SHOTS")) {  // beside Shot()'s, for a look by eye
            const testing::TestInfo *t = testing::UnitTest::GetInstance()->current_test_info();
            WritePng(wideShot, std::string(dir) + "/" + t->test_suite_name() + "." + t->name() + "-wide-" +
                                   std::to_string(++wideShots) + ".png");
        }
        return Unmagnified(Shot(), wideShot, 2);
    }
};

TEST_F(HiDpi, OndaluxIsMagnifiedAndDragsLikeAt100)
{
    Launch(ONDALUX_PATH);
    LaunchWide(ONDALUX_PATH, true);
    int width, height;
    ASSERT_TRUE(WindowSize(wideDisplay.x, wideWindow, &width, &height));
    EXPECT_EQ(width, 3456);
    EXPECT_EQ(height, 1944);
    EXPECT_EQ(Compare(), "");
    Picture before = Shot();

    // The same drag on both, aimed at the same place of the picture.
    Drag(display.x, window, KnobX(50, 10, 85), LambdaY, KnobX(20, 10, 85), LambdaY);
    Drag(wideDisplay.x, wideWindow, 2 * KnobX(50, 10, 85), 2 * LambdaY, 2 * KnobX(20, 10, 85), 2 * LambdaY);
    EXPECT_EQ(Compare(), "") << "after the drag";
    EXPECT_FALSE(Shot().rgb == before.rgb) << "the drag changed nothing";

    // F12 saves the picture at its own size.
    MoveMouse(wideDisplay.x, wideWindow, 10, 10);
    SleepMs(50);
    TapKey(wideDisplay.x, XK_F12, 100);
    std::string path = wide.workDir + "/screenshot000.png", error;
    for (int waited = 0; waited < 5000 && access(path.c_str(), F_OK) != 0; waited += 50) SleepMs(50);
    SleepMs(200);
    Picture saved = ReadPng(path, &error);
    ASSERT_EQ(error, "") << wide.log();
    EXPECT_EQ(Unmagnified(saved, Capture(wideDisplay.x, wideWindow), 2), "") << "the screenshot";

    HeaviestSetting();
    EXPECT_EQ(Compare(), "") << "at lambda 10, D 150";
}

// Resized to a size that is no whole multiple of the scale, the window shows the picture of
// half its size, laid out for that size, and background in the column and row left over.
TEST_F(HiDpi, ResizedOndaluxIsMagnified)
{
    Launch(ONDALUX_PATH);
    LaunchWide(ONDALUX_PATH, false);
    ResizeWindow(display.x, window, 1000, 600);
    ResizeWindow(wideDisplay.x, wideWindow, 2001, 1201);
    SleepMs(500);
    EXPECT_EQ(Compare(), "");
}

TEST_F(HiDpi, FixedProgramIsMagnified)
{
    Launch(ONDALUX_FIXED_PATH);
    LaunchWide(ONDALUX_FIXED_PATH, false);
    EXPECT_EQ(Compare(), "");
    HeaviestSetting();
    EXPECT_EQ(Compare(), "") << "at lambda 10, D 150";
}

// On a 2560 x 1440 screen at 200 % the fixed window would not fit twice its size: it is
// shown at the largest scale that fits, here 1, whole on the screen.
TEST_F(HiDpi, FixedProgramKeepsToTheScreen)
{
    Launch(ONDALUX_FIXED_PATH);
    LaunchWide(ONDALUX_FIXED_PATH, true, 2560, 1440);
    int width, height;
    ASSERT_TRUE(WindowSize(wideDisplay.x, wideWindow, &width, &height));
    EXPECT_EQ(width, 1728);
    EXPECT_EQ(height, 972);
    EXPECT_NE(wide.log().find("scale 1 instead"), std::string::npos) << wide.log();
    Settle();
    SleepMs(300);
    EXPECT_EQ(Unmagnified(Shot(), Capture(wideDisplay.x, wideWindow), 1), "");
}

}  // namespace
