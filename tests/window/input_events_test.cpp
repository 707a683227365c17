// Input as it really comes, in both programs: a tap (press and release sent together, as a
// touchpad's tap-to-click and `xdotool click 1` send them) and a flick (press, move and
// release together) act on a slider as a held click and drag do; quick capture chords count
// each key with the modifiers it came with; a key held down while the program starts is no
// press.
// SPDX-License-Identifier: Zlib
#include "program_fixture.h"  // first: gtest before the X headers, whose None is a macro

#include <X11/keysym.h>
#include <sys/wait.h>

#include <algorithm>
#include <vector>

namespace {

// A slider's bar, in the picture's coordinates.
struct Bar {
    const char *name;
    int x, y, width, height;
};

// A program, its bars and the desktop scale it runs at.
struct TapCase {
    const char *name;
    const char *path;
    int scale;
    std::vector<Bar> bars;
};

void PrintTo(const TapCase &c, std::ostream *os) { *os << c.name; }

// True when the scene above the control band is the same in both pictures.
bool SameScene(const Picture &a, const Picture &b, int scale)
{
    size_t bytes = (size_t)700 * scale * a.width * 3;
    return a.rgb.size() == b.rgb.size() && std::equal(a.rgb.begin(), a.rgb.begin() + bytes, b.rgb.begin());
}

const std::vector<Bar> OndaluxBars = {{"Lambda", 71, 827, 1586, 35}, {"D", 71, 879, 1586, 35}, {"Winkel", 71, 931, 1586, 35}};
const std::vector<Bar> FixedBars = {{"Lambda", 48, 889, 1642, 19}, {"D", 48, 917, 1642, 19}, {"Winkel", 48, 945, 1642, 19}};

class Taps : public ProgramTest, public testing::WithParamInterface<TapCase> {
protected:
    int scale = GetParam().scale;

    void SetUp() override
    {
        // As the HiDPI tests, not through wine: its programs are not magnified there.
        if (scale > 1 && ThroughWine()) GTEST_SKIP() << "not magnified through wine";
        StartOptions options;
        if (scale > 1) {
            std::string error;
            ASSERT_TRUE(display.start(3840, 2160, &error)) << error;
            options.env = {"GDK_SCALE=" + std::to_string(scale)};
        }
        Launch(GetParam().path, options);
    }

    // The pointer to a place of the picture, then a pause for the frames to see it there.
    void PointAt(int x, int y)
    {
        MoveMouse(display.x, window, x * scale, y * scale);
        SleepMs(100);
    }

    // A click as a hand makes it: the button held for several frames.
    void HeldClick(int x, int y)
    {
        PointAt(x, y);
        MouseButton(display.x, true);
        SleepMs(100);
        MouseButton(display.x, false);
    }
};

// On every slider a tap gives the picture a held click at the same place gives, and a flick
// the picture of a held drag that ends where it ends; neither leaves the slider held.
TEST_P(Taps, ActAsHeldClicksAndDrags)
{
    Picture start = Shot();
    for (const Bar &b : GetParam().bars) {
        SCOPED_TRACE(b.name);
        int row = b.y + b.height / 2, quarter = b.x + b.width / 4, threeQuarters = b.x + 3 * b.width / 4;
        PointAt(quarter, row);
        TapButton(display.x);
        Settle();
        Picture tapped = Shot();
        EXPECT_FALSE(SameScene(tapped, start, scale)) << "the tap changed nothing";
        start = tapped;
        HeldClick(threeQuarters, row);
        HeldClick(quarter, row);
        Settle();
        EXPECT_TRUE(Shot().rgb == tapped.rgb) << "a held click at the tap's place gives another picture";

        FlickDrag(display.x, window, quarter * scale, row * scale, threeQuarters * scale, row * scale);
        Settle();
        Picture flicked = Shot();
        PointAt(quarter, row - b.height);  // off the bar: a slider still held would follow
        Settle();
        PointAt(threeQuarters, row);
        Settle();
        EXPECT_TRUE(Shot().rgb == flicked.rgb) << "the slider stayed held after the flick";
        Drag(display.x, window, quarter * scale, row * scale, threeQuarters * scale, row * scale);
        Settle();
        EXPECT_TRUE(Shot().rgb == flicked.rgb) << "a held drag to the flick's end gives another picture";
    }
    ExpectEscapeEndsCleanly();
}

INSTANTIATE_TEST_SUITE_P(Programs, Taps,
                         testing::Values(TapCase{"ondalux", ONDALUX_PATH, 1, OndaluxBars},
                                         TapCase{"ondaluxFixed", ONDALUX_FIXED_PATH, 1, FixedBars},
                                         TapCase{"ondaluxAtScale2", ONDALUX_PATH, 2, OndaluxBars}),
                         [](const testing::TestParamInfo<TapCase> &i) { return std::string(i.param.name); });

class QuickKeys : public ProgramTest {
protected:
    // The pause between two key events: 2 ms, or what wine needs to see a key at all.
    int pause = ThroughWine() ? 250 : 2;

    void Key(unsigned long keysym, bool down)
    {
        KeyEvent(display.x, keysym, down);
        SleepMs(pause);
    }

    size_t Count(const std::string &text)
    {
        std::string log = program.log();
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) n++;
        return n;
    }
};

// Left Control + F12, then F12 and F12, each key event 2 ms after the one before: one
// recording started and two screenshots, however the frames fall between them.
TEST_F(QuickKeys, ChordThenTwoScreenshots)
{
    Launch(ONDALUX_PATH);
    MoveMouse(display.x, window, 10, 10);
    SleepMs(100);
    Key(XK_Control_L, true);
    Key(XK_F12, true);
    Key(XK_F12, false);
    Key(XK_Control_L, false);
    for (int i = 0; i < 2; i++) {
        Key(XK_F12, true);
        Key(XK_F12, false);
    }
    ASSERT_TRUE(WaitForLog("screenshot001.png] Screenshot taken successfully")) << program.log();
    SleepMs(300);
    EXPECT_EQ(Count("Start animated GIF recording"), 1u) << program.log();
    EXPECT_EQ(Count("Finish animated GIF recording"), 0u) << program.log();
    EXPECT_EQ(Count("Screenshot taken successfully"), 2u) << program.log();
    ExpectEscapeEndsCleanly();
    std::vector<std::string> files = FilesIn(program.workDir);
    for (const char *name : {"screenrec000.gif", "screenshot000.png", "screenshot001.png"})
        EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name;
}

// Escape held down while the program starts (long enough for the key to repeat) does not
// end it; released and pressed again, it does, with status 0.
TEST_F(QuickKeys, EscapeHeldAtStartIsNoPress)
{
    std::string error;
    ASSERT_TRUE(display.start(1920, 1200, &error)) << error;
    // Over the middle of the screen, where the window opens: keys go to the window under it.
    MoveMouse(display.x, DefaultRootWindow(display.x), 960, 600);
    KeyEvent(display.x, XK_Escape, true);
    Launch(ONDALUX_PATH);
    SleepMs(1500);
    KeyEvent(display.x, XK_Escape, false);
    SleepMs(300);
    ASSERT_TRUE(program.running()) << "ended by the Escape held at start; output:\n" << program.log();
    Picture p = Shot();
    EXPECT_EQ(p.at(5, 5), Background);
    ExpectEscapeEndsCleanly();
}

}  // namespace
