// What the desktop sees of both programs: the icon on their window, the class and process a
// dock matches the window to its menu entry by, set before the window manager maps it, and
// what they ask of a compositor.
// SPDX-License-Identifier: Zlib
#include <poll.h>

#include <algorithm>
#include <set>

#include "program_fixture.h"

// After GoogleTest's headers: Xlib's None would clash with GoogleTest's.
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

class WindowIcon : public ProgramTest, public testing::WithParamInterface<const char *> {};

// The largest image is the project's 128-pixel icon: opaque, with the picture's background,
// its ink and its red dots.
TEST_P(WindowIcon, IsSetAndShowsThePicture)
{
    Launch(GetParam());
    std::vector<IconImage> icons = WindowIcons(display.x, window);
    ASSERT_FALSE(icons.empty()) << "no _NET_WM_ICON on the window";
    const IconImage &largest = *std::max_element(icons.begin(), icons.end(), [](const IconImage &a, const IconImage &b) {
        return a.width * a.height < b.width * b.height;
    });
    EXPECT_EQ(largest.width, 128);
    EXPECT_EQ(largest.height, 128);
    std::set<uint32_t> colours(largest.argb.begin(), largest.argb.end());
    EXPECT_TRUE(colours.count(0xFFF5F5F5)) << "no background";
    EXPECT_TRUE(colours.count(0xFF000000)) << "no ink";
    EXPECT_TRUE(colours.count(0xFFE62937)) << "no red dot";
    EXPECT_TRUE(std::all_of(colours.begin(), colours.end(), [](uint32_t c) { return c >> 24 == 0xFF; })) << "not opaque";
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, WindowIcon, testing::Values(ONDALUX_PATH, ONDALUX_FIXED_PATH),
                         [](const testing::TestParamInfo<const char *> &i) {
                             return std::string(i.index == 0 ? "Ondalux" : "OndaluxFixed");
                         });

// One program and the WM_CLASS its menu entry's StartupWMClass expects.
struct NamedProgram {
    const char *path;
    const char *instance;
    const char *className;
};

class WindowClass : public ProgramTest, public testing::WithParamInterface<NamedProgram> {};

// The window's _NET_WM_PID, or -1 when it has none of the right kind.
long WindowPid(Display *x, Window w)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(x, w, XInternAtom(x, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1)
        pid = *(long *)data;
    if (data != nullptr) XFree(data);
    return pid;
}

// The window's class, process and machine, as a dock reads them.
void ExpectNamed(Display *x, Window w, const NamedProgram &named, pid_t pid)
{
    XClassHint hint;
    ASSERT_TRUE(XGetClassHint(x, w, &hint)) << "no WM_CLASS on the window";
    EXPECT_STREQ(hint.res_name, named.instance);
    EXPECT_STREQ(hint.res_class, named.className);
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(WindowPid(x, w), (long)pid);
    XTextProperty machine;
    EXPECT_TRUE(XGetWMClientMachine(x, w, &machine)) << "_NET_WM_PID without WM_CLIENT_MACHINE";
    if (machine.value != nullptr) XFree(machine.value);
}

TEST_P(WindowClass, NamesTheProgramAndItsProcess)
{
    Launch(GetParam().path);
    ExpectNamed(display.x, window, GetParam(), program.pid);
}

const NamedProgram BothNamed[] = {{ONDALUX_PATH, "ondalux", "Ondalux"},
                                  {ONDALUX_FIXED_PATH, "ondalux-fixed", "Ondalux-fixed"}};

std::string ProgramName(const testing::TestParamInfo<NamedProgram> &i)
{
    return i.index == 0 ? "Ondalux" : "OndaluxFixed";
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, WindowClass, testing::ValuesIn(BothNamed), ProgramName);

// A window's _NET_WM_BYPASS_COMPOSITOR: its values, empty when it has none.
std::vector<long> BypassCompositor(Display *x, Window w)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(x, w, XInternAtom(x, "_NET_WM_BYPASS_COMPOSITOR", False), 0, 4, False, AnyPropertyType,
                           &type, &format, &count, &after, &data) == Success &&
        format == 32)
        values.assign((long *)data, (long *)data + count);
    if (data != nullptr) XFree(data);
    return values;
}

// The first MapRequest on the display within timeoutMs, with SubstructureRedirect on the root
// selected beforehand, as a window manager sees it; 0 when none came.
Window AwaitMapRequest(Display *x, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        while (XPending(x) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type == MapRequest) return event.xmaprequest.window;
        }
        pollfd fd = {ConnectionNumber(x), POLLIN, 0};
        poll(&fd, 1, 20);
    }
    return 0;
}

class MapOrder : public testing::TestWithParam<NamedProgram> {};

// Acting as the window manager: the window's class, process and machine are there when its
// map is asked for, and once shown its _NET_WM_BYPASS_COMPOSITOR is a valid value or absent.
TEST_P(MapOrder, ClassIsSetBeforeTheMap)
{
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(1920, 1200, &error)) << error;
    XSelectInput(display.x, DefaultRootWindow(display.x), SubstructureRedirectMask);
    XSync(display.x, False);
    RunningProgram program;
    ASSERT_TRUE(program.start(GetParam().path, display.name));
    Window w = AwaitMapRequest(display.x, 10000);
    ASSERT_NE(w, 0u) << "no map requested; output:\n" << program.log();
    {
        SCOPED_TRACE("when the map is asked for");
        ExpectNamed(display.x, w, GetParam(), program.pid);
    }
    XMapWindow(display.x, w);
    XSync(display.x, False);
    ASSERT_NE(FindWindowByTitle(display.x, Title, 10000), 0u) << program.log();
    SleepMs(1000);
    std::vector<long> bypass = BypassCompositor(display.x, w);
    EXPECT_LE(bypass.size(), 1u);
    for (long value : bypass) EXPECT_TRUE(value >= 0 && value <= 2) << "_NET_WM_BYPASS_COMPOSITOR = " << value;
    EXPECT_TRUE(program.running()) << program.log();
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, MapOrder, testing::ValuesIn(BothNamed), ProgramName);

}  // namespace
