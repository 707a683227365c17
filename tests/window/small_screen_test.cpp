// Both programs on the screens of school laptops and netbooks and on two monitors, under no
// window manager and under real ones from Debian (openbox; xfwm4 with xfconf's default
// settings): the window opens centred on the work area of the monitor under the pointer, as
// large as fits, wholly on it; ondalux-fixed shows its 1728 x 972 picture scaled down there,
// its sliders work where they are shown, and its screenshots and recordings are the picture
// itself, as at full size.
// SPDX-License-Identifier: Zlib
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <tuple>

#include "area_average.h"
#include "gif_frames.h"
#include "program_fixture.h"
#include "png_read.h"
#include "window_place.h"

// After GoogleTest's headers: Xlib's None would clash with GoogleTest's.
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include "monitors.h"

namespace {

const Extent FullSize = {1728, 972};

// A screen, as one monitor or as two side by side, and the monitor with the pointer on it.
// That one takes Xvfb's output (monitors.h), so that xfwm4 knows it too.
struct Screen {
    const char *name;
    int width, height;
    std::vector<Monitor> monitors;  // none: the screen is one monitor
    size_t pointerOn;

    Monitor withPointer() const { return monitors.empty() ? Monitor{0, 0, width, height} : monitors[pointerOn]; }
};

const std::vector<Monitor> Pair = {{0, 0, 1280, 720}, {1280, 0, 1920, 1080}};
const Screen Screens[] = {
    {"Laptop1366x768", 1366, 768, {}, 0},
    {"Netbook1024x600", 1024, 600, {}, 0},
    {"PointerOnTheLargeOfTwo", 3200, 1080, Pair, 1},
    {"PointerOnTheSmallOfTwo", 3200, 1080, Pair, 0},
};

// A window manager's 32-bit property on a window, or {} where it has none.
std::vector<long> Longs(Display *x, Window w, const char *name, Atom wanted)
{
    std::vector<long> values;
    Atom type;
    int format;
    unsigned long count = 0, rest;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(x, w, XInternAtom(x, name, False), 0, 64, False, wanted, &type, &format, &count, &rest,
                           &data) == Success && data != nullptr) {
        if (type == wanted && format == 32) values.assign((long *)data, (long *)data + count);
        XFree(data);
    }
    return values;
}

// The monitor's part of the window manager's work area (the whole monitor where it names none).
Area WorkArea(Display *x, const Monitor &m)
{
    Area a = {m.x, m.y, m.width, m.height};
    std::vector<long> area = Longs(x, DefaultRootWindow(x), "_NET_WORKAREA", XA_CARDINAL);
    if (area.size() < 4) return a;
    int left = std::max(m.x, (int)area[0]), top = std::max(m.y, (int)area[1]);
    int right = std::min(m.x + m.width, (int)(area[0] + area[2])), bottom = std::min(m.y + m.height, (int)(area[1] + area[3]));
    return right > left && bottom > top ? Area{left, top, right - left, bottom - top} : a;
}

// Where a window manager put the frame around the window.
FrameExtents Frame(Display *x, Window w)
{
    std::vector<long> e = Longs(x, w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (e.size() < 4) return {0, 0, 0, 0};
    return {(int)e[0], (int)e[1], (int)e[2], (int)e[3]};
}

// The middle of the slider knob's columns on a row of the picture, or -1 where none shows: the
// knob as it is drawn at rest, under the pointer or held.
int KnobMiddle(const Picture &p, int row)
{
    const Rgb Knobs[] = {{0x97, 0xe8, 0xff}, {0x6c, 0x9b, 0xbc}, {0x36, 0x8b, 0xaf}};
    int first = -1, last = -1;
    for (int x = 0; x < p.width; x++)
        if (std::find(std::begin(Knobs), std::end(Knobs), p.at(x, row)) != std::end(Knobs)) {
            if (first < 0) first = x;
            last = x;
        }
    return first < 0 ? -1 : (first + last) / 2;
}

// True once a frame shows: the masked left third's top row is mostly background, whatever
// the size (a wavefront may cross any one pixel of it).
bool FrameShown(const Picture &p)
{
    int background = 0;
    for (int x = 0; x < p.width / 3; x++) background += p.at(x, 5) == Background;
    return p.width >= 3 && background > p.width / 6;
}

// ondalux-fixed's sliders in its picture: bars from x 48 to 1689, Lambda's middle row 898,
// D's 926, Winkel's 954.
const int FixedBarLeft = 48, FixedBarRight = 1689, FixedLambdaRow = 898, FixedDRow = 926, FixedWinkelRow = 954;

void PrintTo(const Screen &s, std::ostream *os) { *os << s.name; }

// With ONDALUX_DESKTOP_REPORT naming a file, a row of the desktops' table for each start:
// window manager, screen, program, where the window went, what was wanted, whether it lies
// wholly on the work area, and how far the knob was from the pointer after a drag.
void Report(const std::string &manager, const char *screen, bool fixed, const std::string &where, Extent wanted,
            bool whole, const std::string &knob)
{
    const char *path = std::getenv("ONDALUX_DESKTOP_REPORT");
    if (path == nullptr) return;
    std::ofstream out(path, std::ios::app);
    out << "| " << manager << " | " << screen << " | " << (fixed ? "ondalux-fixed" : "ondalux") << " | " << where
        << " | " << wanted.width << "x" << wanted.height << " | " << (whole ? "yes" : "no") << " | " << knob << " |\n";
}

// A window manager by its command, and a screen.
using Desk = std::tuple<const char *, Screen>;

class WindowManagers : public testing::TestWithParam<Desk> {};

// Under the window manager, on the screen, with the pointer on its monitor: each program's
// window whole on that monitor's work area, centred, at 1728 x 972 where that fits and else
// as large as fits keeping its aspect, with a line in the log; ondalux-fixed's sliders take a
// drag where they are shown.
TEST_P(WindowManagers, OpenWhollyOnThePointersMonitor)
{
    const std::string manager = std::get<0>(GetParam());
    const Screen &screen = std::get<1>(GetParam());
    for (const char *path : {ONDALUX_FIXED_PATH, ONDALUX_PATH}) {
        bool fixed = std::string(path) == ONDALUX_FIXED_PATH;
        SCOPED_TRACE(fixed ? "ondalux-fixed" : "ondalux");
        VirtualDisplay display;
        std::string error;
        ASSERT_TRUE(display.start(screen.width, screen.height, &error)) << error;
        if (!screen.monitors.empty()) SetMonitors(display.x, screen.monitors, screen.pointerOn);
        if (manager != "none") {
            ASSERT_TRUE(display.startWindowManager(&error, manager)) << error;
        }
        // After the window manager's start: mutter puts the pointer in the screen's middle.
        const Monitor m = screen.withPointer();
        XWarpPointer(display.x, 0, DefaultRootWindow(display.x), 0, 0, 0, 0, m.x + m.width / 2, m.y + m.height / 2);
        XSync(display.x, False);
        RunningProgram program;
        ASSERT_TRUE(program.start(path, display.name));
        Window w = FindWindowByTitle(display.x, Title, 15000);
        ASSERT_NE(w, 0u) << program.log();
        for (int waited = 0; !FrameShown(Capture(display.x, w)); waited += 50) {
            ASSERT_LT(waited, 10000) << "no frame drawn; output:\n" << program.log();
            SleepMs(50);
        }
        SleepMs(700);  // a window manager that moves the window after the map has done so

        Area area = WorkArea(display.x, m);
        FrameExtents frame = Frame(display.x, w);
        Extent room = Room(area, frame), wanted = FitInto(FullSize, room);
        int x, y, width, height;
        ASSERT_TRUE(WindowPosition(display.x, w, &x, &y));
        ASSERT_TRUE(WindowSize(display.x, w, &width, &height));
        std::ostringstream where;
        where << width << "x" << height << " at " << x << "," << y << ", frame " << frame.left << " " << frame.right
              << " " << frame.top << " " << frame.bottom << ", work area " << area.width << "x" << area.height << "+"
              << area.x << "+" << area.y;
        SCOPED_TRACE(where.str());
        int left = x - frame.left - area.x, top = y - frame.top - area.y;
        int right = area.x + area.width - (x + width + frame.right), bottom = area.y + area.height - (y + height + frame.bottom);
        bool fits = wanted.width == FullSize.width;
        EXPECT_EQ(width, wanted.width);
        EXPECT_EQ(height, wanted.height);
        EXPECT_GE(std::min({left, top, right, bottom}), 0) << "not wholly on the work area";
        EXPECT_LE(std::abs(left - right), 1) << "not centred across";
        EXPECT_LE(std::abs(top - bottom), 1) << "not centred up and down";
        EXPECT_EQ(program.log().find("does not fit the screen's work area") == std::string::npos, fits) << program.log();
        if (manager == "xfwm4") {
            // xfconf's default shortcuts are in force: Xfce's keeps Left Control + F12.
            EXPECT_NE(program.log().find("Left Control + F12 is a shortcut of another program"), std::string::npos)
                << "xfwm4 without xfconf's defaults";
        }

        std::string knob = "-";
        if (fixed && !fits) {
            // A drag from the knob shown to a place a fifth along the bar shown moves the knob
            // there, under the pointer: as at full size, to within 8 of the picture's pixels
            // (the knob's middle is drawn a little left of the pointer along the bar).
            EXPECT_NE(program.log().find("shown scaled down to " + std::to_string(width) + "x" + std::to_string(height)),
                      std::string::npos) << program.log();
            double shown = (double)width / FullSize.width;
            int row = (int)(FixedLambdaRow * shown), from = KnobMiddle(Capture(display.x, w), row);
            ASSERT_GE(from, 0) << "no knob on row " << row;
            int to = (int)((FixedBarLeft + (FixedBarRight - FixedBarLeft) / 5) * shown);
            Drag(display.x, w, from, row, to, row);
            SleepMs(300);
            int now = KnobMiddle(Capture(display.x, w), row);
            EXPECT_NEAR(now, to, 8 * shown + 1) << "the knob is not where the pointer left it";
            knob = std::to_string(now - to);
        }
        Report(manager, screen.name, fixed, where.str(), wanted, std::min({left, top, right, bottom}) >= 0, knob);
        kill(program.pid, SIGTERM);
        EXPECT_TRUE(program.waitExit(5000)) << program.log();
    }
}

// The window managers of the window suite, and those a check of the desktops adds
// (ONDALUX_WINDOW_MANAGERS="mutter kwin_x11", each installed for it: docs/testing.md).
std::vector<const char *> Managers()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {"none", "openbox", "xfwm4"};
        std::istringstream more(std::getenv("ONDALUX_WINDOW_MANAGERS") != nullptr ? std::getenv("ONDALUX_WINDOW_MANAGERS") : "");
        for (std::string name; more >> name;) n.push_back(name);
        return n;
    }();
    std::vector<const char *> pointers;
    for (const std::string &n : names) pointers.push_back(n.c_str());
    return pointers;
}

INSTANTIATE_TEST_SUITE_P(SmallScreens, WindowManagers, testing::Combine(testing::ValuesIn(Managers()), testing::ValuesIn(Screens)),
                         [](const testing::TestParamInfo<Desk> &i) {
                             return std::string(std::get<0>(i.param)) + "_" + std::get<1>(i.param).name;
                         });

// The shown picture's pixels, blue first, from a picture read from a file or a window.
std::vector<uint32_t> BlueFirst(const Picture &p)
{
    std::vector<uint32_t> pixels((size_t)p.width * (size_t)p.height);
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++) {
            Rgb c = p.at(x, y);
            pixels[(size_t)y * (size_t)p.width + (size_t)x] = 0xff000000u | (uint32_t)c.r << 16 | (uint32_t)c.g << 8 | (uint32_t)c.b;
        }
    return pixels;
}

// The first pixel where a window does not show the picture averaged down at its top left, the
// rest background, or "" when it does.
std::string NotShrunk(const Picture &picture, const Picture &window, int shownWidth, int shownHeight)
{
    std::vector<uint32_t> small = AveragePicture(BlueFirst(picture), picture.width, picture.height, shownWidth, shownHeight);
    return FirstDifference(window, [&](int x, int y) {
        if (x >= shownWidth || y >= shownHeight) return Background;
        uint32_t v = small[(size_t)y * (size_t)shownWidth + (size_t)x];
        return Rgb{(int)(v >> 16 & 0xff), (int)(v >> 8 & 0xff), (int)(v & 0xff)};
    });
}

// ondalux-fixed on a 1024 x 600 screen beside the same at full size on a large one: after the
// same drags to the sliders' ends, its screenshot is the full-size window's picture, pixel for
// pixel, its window that picture averaged down to 1024 x 576, and its recording 1728 x 972.
// ondalux-fixed at full size on the fixture's display, and again on a screen of the test's.
class SmallScreenFixed : public ProgramTest {
protected:
    VirtualDisplay smallDisplay;
    RunningProgram small;
    Window smallWindow = 0;

    void LaunchBoth(int screenWidth, int screenHeight)
    {
        Launch(ONDALUX_FIXED_PATH);
        std::string error;
        ASSERT_TRUE(smallDisplay.start(screenWidth, screenHeight, &error)) << error;
        ASSERT_TRUE(small.start(ONDALUX_FIXED_PATH, smallDisplay.name));
        smallWindow = FindWindowByTitle(smallDisplay.x, Title, 10000);
        ASSERT_NE(smallWindow, 0u) << small.log();
        for (int waited = 0; !FrameShown(Capture(smallDisplay.x, smallWindow)); waited += 50) {
            ASSERT_LT(waited, 10000) << "no frame drawn; output:\n" << small.log();
            SleepMs(50);
        }
    }
};

TEST_F(SmallScreenFixed, CapturesThePictureAsAtFullSize)
{
    LaunchBoth(1024, 600);
    int width, height;
    ASSERT_TRUE(WindowSize(smallDisplay.x, smallWindow, &width, &height));
    ASSERT_EQ(width, 1024);
    ASSERT_EQ(height, 576);
    const double shown = 1024.0 / 1728;
    SleepMs(1000);

    // Lambda to its left end, Winkel to its right end, on both: the mouse dragged past the
    // ends, in the picture's places on each.
    for (auto [x, w, factor] : {std::tuple{display.x, window, 1.0}, std::tuple{smallDisplay.x, smallWindow, shown}}) {
        Picture before = Capture(x, w);
        int lambda = (int)(FixedLambdaRow * factor), winkel = (int)(FixedWinkelRow * factor);
        Drag(x, w, KnobMiddle(before, lambda), lambda, 0, lambda);
        Drag(x, w, KnobMiddle(before, winkel), winkel, (int)(1727 * factor), winkel);
        MoveMouse(x, w, 10, 10);
    }
    Settle();
    Picture full = Shot();
    TapKey(smallDisplay.x, XK_F12, 100);
    std::string path = small.workDir + "/screenshot000.png";
    for (int waited = 0; waited < 5000 && access(path.c_str(), F_OK) != 0; waited += 50) SleepMs(50);
    SleepMs(300);
    std::string error;
    Picture saved = ReadPng(path, &error);
    ASSERT_EQ(error, "") << small.log();
    ASSERT_EQ(saved.width, 1728);
    ASSERT_EQ(saved.height, 972);
    EXPECT_TRUE(saved.rgb == full.rgb) << "the screenshot is not the full-size window's picture";
    // Once the notice at the top left has gone, after its 3 seconds.
    std::string notShrunk = NotShrunk(saved, Capture(smallDisplay.x, smallWindow), 1024, 576);
    for (int waited = 0; waited < 5000 && notShrunk != ""; waited += 100) {
        SleepMs(100);
        notShrunk = NotShrunk(saved, Capture(smallDisplay.x, smallWindow), 1024, 576);
    }
    EXPECT_EQ(notShrunk, "");

    TapKey(smallDisplay.x, XK_F12, 100, XK_Control_L);
    SleepMs(500);
    TapKey(smallDisplay.x, XK_F12, 100, XK_Control_L);
    std::string gif = small.workDir + "/screenrec000.gif";
    for (int waited = 0; waited < 5000 && small.log().find("Finish animated GIF recording") == std::string::npos; waited += 50)
        SleepMs(50);
    GifFrames frames = ReadGif(gif);
    ASSERT_EQ(frames.error, "") << small.log();
    EXPECT_EQ(frames.width, 1728);
    EXPECT_EQ(frames.height, 972);
    ASSERT_FALSE(frames.frames.empty());
    EXPECT_TRUE(frames.frames[0].rgb == full.rgb) << "the recording is not the full-size window's picture";
    kill(small.pid, SIGTERM);
    EXPECT_TRUE(small.waitExit(5000)) << small.log();
}

// Where the screen is large enough, nothing changes: the same picture, pixel for pixel, on a
// screen just large enough as on a large one.
TEST_F(SmallScreenFixed, NothingChangesOnAScreenJustLargeEnough)
{
    LaunchBoth(1728, 972);
    SleepMs(500);
    Picture same = Capture(smallDisplay.x, smallWindow);
    EXPECT_TRUE(same.width == 1728 && same.height == 972 && same.rgb == Shot().rgb) << small.log();
    EXPECT_EQ(small.log().find("does not fit"), std::string::npos) << small.log();
    kill(small.pid, SIGTERM);
    EXPECT_TRUE(small.waitExit(5000)) << small.log();
}

}  // namespace
