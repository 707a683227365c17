// What the desktop sees of both programs: the icon on their window, and the class and
// process a dock matches the window to its menu entry by.
// SPDX-License-Identifier: Zlib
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

TEST_P(WindowClass, NamesTheProgramAndItsProcess)
{
    Launch(GetParam().path);
    XClassHint hint;
    ASSERT_TRUE(XGetClassHint(display.x, window, &hint)) << "no WM_CLASS on the window";
    EXPECT_STREQ(hint.res_name, GetParam().instance);
    EXPECT_STREQ(hint.res_class, GetParam().className);
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(WindowPid(display.x, window), (long)program.pid);
    XTextProperty machine;
    EXPECT_TRUE(XGetWMClientMachine(display.x, window, &machine)) << "_NET_WM_PID without WM_CLIENT_MACHINE";
    if (machine.value != nullptr) XFree(machine.value);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, WindowClass,
                         testing::Values(NamedProgram{ONDALUX_PATH, "ondalux", "Ondalux"},
                                         NamedProgram{ONDALUX_FIXED_PATH, "ondalux-fixed", "Ondalux-fixed"}),
                         [](const testing::TestParamInfo<NamedProgram> &i) {
                             return std::string(i.index == 0 ? "Ondalux" : "OndaluxFixed");
                         });

}  // namespace
