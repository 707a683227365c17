// The real ondalux-fixed program on a virtual display: its picture, and how it keeps its size
// and its panel on the monitor it opens on.
// SPDX-License-Identifier: Zlib
#include <sys/wait.h>

#include "program_fixture.h"

// After GoogleTest's headers: Xlib's None would clash with GoogleTest's.
#include <X11/Xatom.h>

#include "monitors.h"

namespace {

class OndaluxFixed : public ProgramTest {
protected:
    void SetUp() override { Launch(ONDALUX_FIXED_PATH); }
};

const Rgb TitleBorder = {0x83, 0x83, 0x83};
const Rgb TitleFill = {0xc9, 0xc9, 0xc9};
const Rgb BodyBorder = {0x90, 0xab, 0xb5};

TEST_F(OndaluxFixed, AsksForAFixedSize)
{
    int width, height, minW, minH, maxW, maxH;
    ASSERT_TRUE(WindowSize(display.x, window, &width, &height));
    EXPECT_EQ(width, 1728);
    EXPECT_EQ(height, 972);
    ASSERT_TRUE(SizeHints(display.x, window, &minW, &minH, &maxW, &maxH)) << "no size hints";
    EXPECT_EQ(minW, 1728);
    EXPECT_EQ(maxW, 1728);
    EXPECT_EQ(minH, 972);
    EXPECT_EQ(maxH, 972);
}

TEST_F(OndaluxFixed, PanelWithAnEmptyTitleBar)
{
    Picture p = Shot();
    EXPECT_NE(p.at(800, 850), TitleBorder);  // the scene ends above the panel
    for (int x = 0; x < 1728; x += 37) EXPECT_EQ(p.at(x, 851), TitleBorder) << x;
    // The title bar's fill, with no text anywhere in it.
    for (int y = 852; y <= 873; y++)
        for (int x = 1; x < 1727; x++) {
            EXPECT_EQ(p.at(x, y), TitleFill) << "(" << x << ", " << y << ")";
            if (HasFailure()) return;
        }
    // The body's border starts on the title bar's last row and closes the panel at the bottom.
    EXPECT_EQ(p.at(800, 874), BodyBorder);
    EXPECT_EQ(p.at(800, 971), BodyBorder);
    EXPECT_EQ(p.at(0, 900), BodyBorder);
    EXPECT_EQ(p.at(20, 880), Background);
}

TEST_F(OndaluxFixed, LabelsSitLeftOfTheBars)
{
    Picture p = Shot();
    struct { const char *label; int row; int first, last; } labels[] = {
        {"Lambda", 889, 8, 42}, {"D", 917, 37, 42}, {"Winkel", 945, 13, 42}};
    for (auto l : labels)
        EXPECT_EQ(ColumnsOf(p, LabelText, l.row, l.row + 18, 48), std::make_pair(l.first, l.last)) << l.label;
}

TEST_F(OndaluxFixed, DotsSitLeftOfTheCrossings)
{
    Picture p = Shot();
    EXPECT_EQ(p.at(604, 486), Highlight) << Describe(p.at(604, 486));
}

// At the shortest wavelength the head-on dots still have radius 9: along the middle row
// they merge into a band 19 rows high (it would be 11 with the resizable program's 5).
TEST_F(OndaluxFixed, DotsKeepTheirSizeAtTheShortestWavelength)
{
    int knob = 48 + (int)(40.0 / 75 * 1640);
    Drag(display.x, window, knob, 889 + 9, 0, 889 + 9);
    Settle();
    Picture p = Shot();
    int top = -1, bottom = -1;
    for (int y = 440; y < 530; y++) {
        if (p.at(1500, y) == Highlight) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    ASSERT_GE(top, 0) << "no dots in column 1500";
    EXPECT_NEAR(bottom - top + 1, 19, 1) << "rows " << top << " to " << bottom;
    ExpectEscapeEndsCleanly();
}

TEST_F(OndaluxFixed, EscapeEndsWithStatusZero) { ExpectEscapeEndsCleanly(); }

// Stretched by someone else (here without a window manager to refuse it), the window keeps its
// 1728 x 972 picture at the top left, the rest background; Motif's hints offer no resize and no
// maximise.
TEST_F(OndaluxFixed, StretchedWindowKeepsItsPicture)
{
    long *hints = nullptr;
    Atom motif = XInternAtom(display.x, "_MOTIF_WM_HINTS", False), type;
    int format;
    unsigned long count = 0, rest;
    ASSERT_EQ(XGetWindowProperty(display.x, window, motif, 0, 5, False, motif, &type, &format, &count, &rest,
                                 (unsigned char **)&hints), Success);
    ASSERT_EQ(count, 5u) << "no _MOTIF_WM_HINTS";
    EXPECT_EQ(hints[0] & 1, 1) << "no functions given";
    EXPECT_EQ(hints[1] & (2 | 16), 0) << "resize or maximise offered";
    XFree(hints);

    Picture before = Shot();
    XMoveWindow(display.x, window, 0, 0);  // wholly on the screen, to be read
    ResizeWindow(display.x, window, 1920, 1200);
    SleepMs(300);
    Settle();
    Picture after = Shot();
    ASSERT_EQ(after.width, 1920);
    ASSERT_EQ(after.height, 1200);
    for (int y = 0; y < 1200; y++)
        for (int x = 0; x < 1920; x++) {
            Rgb expected = x < 1728 && y < 972 ? before.at(x, y) : Background;
            ASSERT_EQ(after.at(x, y), expected) << "(" << x << ", " << y << ")";
        }
}

// A fullscreen request under a window manager that reads the hints leaves the size as it is.
TEST(FixedUnderAWindowManager, FullscreenRequestKeepsTheSize)
{
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(1920, 1200, &error)) << error;
    ASSERT_TRUE(display.startWindowManager(&error)) << error;
    RunningProgram program;
    ASSERT_TRUE(program.start(ONDALUX_FIXED_PATH, display.name));
    Window w = FindWindowByTitle(display.x, Title, 10000);
    ASSERT_NE(w, 0u) << program.log();
    SleepMs(500);
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(display.x, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // add
    event.xclient.data.l[1] = (long)XInternAtom(display.x, "_NET_WM_STATE_FULLSCREEN", False);
    event.xclient.data.l[3] = 1;  // from an application
    XSendEvent(display.x, DefaultRootWindow(display.x), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display.x);
    SleepMs(1000);
    int width, height;
    ASSERT_TRUE(WindowSize(display.x, w, &width, &height));
    EXPECT_EQ(width, 1728);
    EXPECT_EQ(height, 972);
    EXPECT_TRUE(program.running()) << program.log();
}

// Two monitors side by side, the small one (1280 x 720) first: each program opens on the one
// holding the pointer, wholly on it. On the large one both fit; on the small one ondalux-fixed
// shows its picture scaled down to the monitor, a notice at its top left, and ondalux fits
// itself to the monitor.
TEST(TwoMonitors, WindowOpensOnTheMonitorWithThePointer)
{
    const Monitor small = {0, 0, 1280, 720}, large = {1280, 0, 1728, 1000};
    struct Case {
        const char *name, *path;
        Monitor monitor;
        bool fits;
    } cases[] = {{"ondalux-fixed on the large one", ONDALUX_FIXED_PATH, large, true},
                 {"ondalux-fixed on the small one", ONDALUX_FIXED_PATH, small, false},
                 {"ondalux on the small one", ONDALUX_PATH, small, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool fixed = std::string(c.path) == ONDALUX_FIXED_PATH;
        VirtualDisplay display;
        std::string error;
        ASSERT_TRUE(display.start(3008, 1000, &error)) << error;
        SetMonitors(display.x, {small, large});
        XWarpPointer(display.x, 0, DefaultRootWindow(display.x), 0, 0, 0, 0, c.monitor.x + c.monitor.width / 2,
                     c.monitor.y + c.monitor.height / 2);
        XSync(display.x, False);
        RunningProgram program;
        ASSERT_TRUE(program.start(c.path, display.name));
        Window w = FindWindowByTitle(display.x, Title, 10000);
        ASSERT_NE(w, 0u) << program.log();
        SleepMs(1000);
        int x, y, width, height;
        ASSERT_TRUE(WindowPosition(display.x, w, &x, &y));
        ASSERT_TRUE(WindowSize(display.x, w, &width, &height));
        EXPECT_GE(x, c.monitor.x);
        EXPECT_GE(y, c.monitor.y);
        EXPECT_LE(x + width, c.monitor.x + c.monitor.width) << "off the monitor's right edge";
        EXPECT_LE(y + height, c.monitor.y + c.monitor.height) << "the bottom is below the monitor";
        EXPECT_EQ(width, c.fits ? 1728 : 1280);
        if (!c.fits) {
            EXPECT_TRUE(program.log().find("does not fit the screen's work area of 1280x720") != std::string::npos)
                << program.log();
        }
        if (fixed && !c.fits) {
            // The notice's dot at the top left of the picture, as shown.
            EXPECT_TRUE(ColourNear(Capture(display.x, w), 30 * 1280 / 1728, 20 * 1280 / 1728, Maroon, 5)) << "no notice";
        }
        kill(program.pid, SIGTERM);
        EXPECT_TRUE(program.waitExit(5000)) << program.log();
    }
}

// Without RandR, the monitors are Xinerama's screens (Xephyr's or Xvfb's +xinerama): with the
// small one (1280 x 720) first and the pointer on it, ondalux-fixed measures that one, not the
// whole screen, so it says that it does not fit and shows its picture scaled down on it.
TEST(TwoMonitors, XineramaScreensWithoutRandr)
{
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(1280, 720, &error, {"-extension", "RANDR", "+xinerama", "-screen", "1", "1728x1000x24"}))
        << error;
    XWarpPointer(display.x, 0, DefaultRootWindow(display.x), 0, 0, 0, 0, 100, 100);
    XSync(display.x, False);
    RunningProgram program;
    ASSERT_TRUE(program.start(ONDALUX_FIXED_PATH, display.name));
    Window w = FindWindowByTitle(display.x, Title, 10000);
    ASSERT_NE(w, 0u) << program.log();
    SleepMs(1000);
    int x, y;
    ASSERT_TRUE(WindowPosition(display.x, w, &x, &y));
    EXPECT_TRUE(program.log().find("does not fit the screen's work area of 1280x720") != std::string::npos)
        << program.log();
    int width, height;
    ASSERT_TRUE(WindowSize(display.x, w, &width, &height));
    EXPECT_EQ(width, 1280);
    EXPECT_LE(y + height, 720) << "the bottom is below the small screen";
    kill(program.pid, SIGTERM);
    EXPECT_TRUE(program.waitExit(5000)) << program.log();
}

}  // namespace
