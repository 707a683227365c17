// The window's scale, size and place as worked out from the desktop's values.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop_scale.h"
#include "window_place.h"

namespace {

// One newline after each line. The result serves as the failure message when the number of lines
// is wrong.
std::string Joined(const std::vector<std::string> &lines)
{
    std::string all;
    for (const std::string &l : lines) all += l + "\n";
    return all;
}

// ONDALUX_SCALE, then GDK_SCALE, then Xft.dpi / 96: the first that is a positive number; each
// value set but no positive number named in a line of its own and passed over.
TEST(DesktopScale, FirstPositiveNumberOfTheThreeSources)
{
    // A null pointer stands for a source that is not set and is passed over without a line. An
    // empty string counts as set, so "-1" and "" before Xft.dpi 192 give two lines and the scale
    // 2.
    struct Case {
        const char *name, *ondalux, *gdk, *dpi;
        // Whole part of the first usable value, and at least 1: "2.75" gives 2, and Xft.dpi 144
        // gives 144 / 96 = 1.5, so 1. "0.5" is positive, so it wins over GDK_SCALE 3 and is raised
        // to 1.
        int scale;
        std::vector<std::string> named;  // what the lines name, in order
    } cases[] = {
        {"nothing set", nullptr, nullptr, nullptr, 1, {}},
        {"Xft.dpi 192", nullptr, nullptr, "192", 2, {}},
        {"Xft.dpi 144 is 1.5", nullptr, nullptr, "144", 1, {}},
        {"Xft.dpi 288.0", nullptr, nullptr, "288.0", 3, {}},
        {"GDK_SCALE over Xft.dpi", nullptr, "2", "96", 2, {}},
        {"ONDALUX_SCALE over both", "3", "2", "192", 3, {}},
        {"ONDALUX_SCALE=1 is a scale too", "1", "2", "192", 1, {}},
        {"whole part", "2.75", nullptr, nullptr, 2, {}},
        {"less than 1 counts as 1", "0.5", "3", nullptr, 1, {}},
        {"far too large, asked as it is", "64", nullptr, nullptr, 64, {}},
        {"beyond any screen", "99999999999999999999999", nullptr, nullptr, LargestAskedScale, {}},
        {"GDK_SCALE abc", nullptr, "abc", "192", 2, {"GDK_SCALE is \"abc\""}},
        {"GDK_SCALE 0", nullptr, "0", "192", 2, {"GDK_SCALE is \"0\""}},
        {"GDK_SCALE 0x2", nullptr, "0x2", "192", 2, {"GDK_SCALE is \"0x2\""}},
        {"-1 and empty", "-1", "", "192", 2, {"ONDALUX_SCALE is \"-1\"", "GDK_SCALE is \"\""}},
        {"spaces and a newline", " 2", "2\n", nullptr, 1, {"ONDALUX_SCALE is \" 2\"", "GDK_SCALE is \"2?\""}},
        {"a point alone, two points", ".", "1.2.3", "192", 2, {"ONDALUX_SCALE is \".\"", "GDK_SCALE is \"1.2.3\""}},
        {"Xft.dpi abc", nullptr, nullptr, "abc", 1, {"Xft.dpi is \"abc\""}},
        {"Xft.dpi 0", nullptr, nullptr, "0", 1, {"Xft.dpi is \"0\""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AskedScale asked = DesktopScale(c.ondalux, c.gdk, c.dpi);
        EXPECT_EQ(asked.scale, c.scale);
        // Has to stop the test on a mismatch: the loop below indexes asked.lines by the size of
        // named.
        ASSERT_EQ(asked.lines.size(), c.named.size()) << Joined(asked.lines);
        for (size_t i = 0; i < c.named.size(); i++) {
            // rfind from position 0 can match only at the start, so this compares the beginning of
            // the line and leaves its ending free. The closing quote in named pins the whole value
            // as shown, such as "2?" for a 2 and a newline.
            EXPECT_EQ(asked.lines[i].rfind(c.named[i] + ", not a positive number", 0), 0u) << asked.lines[i];
        }
    }
}

TEST(DesktopScale, LongValuesAreCutInTheLine)
{
    // 500 letters are no positive number, so they must be named in a line. The bound of 100 below
    // covers that whole line, its fixed words included.
    std::string value(500, 'x');
    AskedScale asked = DesktopScale(value.c_str(), nullptr, nullptr);
    ASSERT_EQ(asked.lines.size(), 1u);
    EXPECT_LT(asked.lines[0].size(), 100u) << asked.lines[0];
}

// 16:9, the size at scale 1 in both tests below.
const Extent Picture = {1728, 972};

// The resizable window's scale: the largest at which its start size, fitted to the room, still
// leaves a picture 960 wide; the fixed window's: the largest at which it fits whole.
TEST(ScreenScale, CappedByWhatTheScreenHolds)
{
    // Resizable at 2 on 1920x1080: 3456x1944 fitted to the room is 1920x1080, and 1920 / 2 = 960
    // is just enough. In 1918x1049 the height limits the width to 1864, and 932 is too little, so
    // 1. Fixed at 3 would need 5184x2916, which 3840x2160 cannot hold, while 3456x1944 for 2 fits.
    // Scale 1 is the floor for both, even where it does not fit.
    struct Case {
        const char *name;
        bool resizable;
        int asked;
        Extent room;
        int scale;
    } cases[] = {
        {"1920x1080 holds 2 of 8", true, 8, {1920, 1080}, 2},
        {"1920x1080 at 2", true, 2, {1920, 1080}, 2},
        {"a frame on 1920x1080 leaves too little for 2", true, 2, {1918, 1049}, 1},
        {"3840x2160 holds 4", true, 8, {3840, 2160}, 4},
        {"1366x768 holds 1", true, 2, {1366, 768}, 1},
        {"800x600: 1 however narrow", true, 1, {800, 600}, 1},
        {"the largest asked", true, LargestAskedScale, {1920, 1080}, 2},
        {"fixed: 2 does not fit 2560x1440", false, 2, {2560, 1440}, 1},
        {"fixed: 2 fits 3840x2160, 3 does not", false, 3, {3840, 2160}, 2},
        {"fixed: exactly 3456x1944", false, 2, {3456, 1944}, 2},
        {"fixed: the largest asked", false, LargestAskedScale, {3840, 2160}, 2},
        {"fixed: 1 on a small screen", false, 1, {1024, 600}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The area gets the room's own size at 0, 0. In the row with a frame, 1918x1049 is already
        // what the frame leaves of the screen.
        Area area = {0, 0, c.room.width, c.room.height};
        std::string line;
        int scale = c.resizable ? ReadableScale(c.asked, Picture, area, c.room, &line)
                                : FittingScale(c.asked, Picture, area, c.room, &line);
        EXPECT_EQ(scale, c.scale);
        // A scale granted as asked must leave the line empty, also for 1 on a screen too small for
        // it. A lowered one must name both the asked and the used scale.
        if (c.scale == c.asked) {
            EXPECT_EQ(line, "");
        } else {
            EXPECT_NE(line.find("desktop scale " + std::to_string(c.asked) + ": "), std::string::npos) << line;
            EXPECT_NE(line.find("scale " + std::to_string(c.scale) + " instead"), std::string::npos) << line;
        }
    }
}

// Where the window goes: as large as asked where it fits, else the largest that fits keeping
// its aspect (the fixed one's picture shrunk); always wholly on the work area and centred on it.
TEST(WindowPlace, WhollyOnTheWorkAreaAndCentred)
{
    // The frame is taken off the area before fitting. For 1366x768 with {5, 5, 29, 5}, 1356x734 is
    // left; the height limits, and 734 * 16 / 9 = 1304.9 is cut to 1304. Frames of 80 on a 100x100
    // screen leave less than nothing, and the size stops at 1x1.
    struct Case {
        const char *name;
        bool resizable;
        Extent size;
        Area area;
        FrameExtents frame;
        Extent planned;
        const char *line;  // what the line says, "" for no line
    } cases[] = {
        {"fits", false, Picture, {0, 0, 1920, 1080}, {0, 0, 0, 0}, Picture, ""},
        {"fits on the right monitor", true, Picture, {1280, 0, 1920, 1080}, {0, 0, 0, 0}, Picture, ""},
        {"fits in openbox's frame", false, Picture, {0, 0, 1920, 1080}, {1, 1, 20, 1}, Picture, ""},
        {"at scale 2", false, {3456, 1944}, {0, 0, 3840, 2160}, {0, 0, 0, 0}, {3456, 1944}, ""},
        {"fixed on 1366x768 in xfwm4's frame", false, Picture, {0, 0, 1366, 768}, {5, 5, 29, 5}, {1304, 734},
         "1728x972 does not fit the screen's work area of 1366x768: shown scaled down to 1304x734"},
        {"resizable on 1366x768 in xfwm4's frame", true, Picture, {0, 0, 1366, 768}, {5, 5, 29, 5}, {1304, 734},
         "1728x972 does not fit the screen's work area of 1366x768: made 1304x734"},
        {"fixed on 1024x600", false, Picture, {0, 0, 1024, 600}, {0, 0, 0, 0}, {1024, 576}, "shown scaled down to 1024x576"},
        {"below a panel", false, Picture, {0, 24, 1366, 744}, {1, 1, 20, 1}, {1285, 723}, "shown scaled down"},
        {"small monitor left of a large one", false, Picture, {0, 0, 1280, 720}, {0, 0, 0, 0}, {1280, 720},
         "shown scaled down to 1280x720"},
        {"a frame larger than the screen", true, Picture, {0, 0, 100, 100}, {80, 80, 80, 80}, {1, 1}, "made 1x1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WindowPlan plan = PlanWindow(c.size, c.resizable, c.area, c.frame);
        EXPECT_EQ(plan.size.width, c.planned.width);
        EXPECT_EQ(plan.size.height, c.planned.height);
        // The width alone tells, since the aspect is kept: in each row both sides shrink or
        // neither does.
        bool smaller = c.planned.width != c.size.width;
        EXPECT_EQ(plan.shrunk, smaller && !c.resizable);
        // Compared apart because find("") succeeds in any string and would let an unwanted line
        // pass.
        if (*c.line == '\0') {
            EXPECT_EQ(plan.line, "");
        } else {
            EXPECT_NE(plan.line.find(c.line), std::string::npos) << plan.line;
            // The line names the program that fits itself to any screen.
            if (!c.resizable) {
                EXPECT_NE(plan.line.find("ondalux"), std::string::npos) << plan.line;
            }
        }
        // plan.size is without the frame, while plan.x and plan.y are the corner of the frame, so
        // the gaps below are measured with the outer size.
        int outerWidth = plan.size.width + c.frame.left + c.frame.right;
        int outerHeight = plan.size.height + c.frame.top + c.frame.bottom;
        EXPECT_GE(plan.x, c.area.x);
        EXPECT_GE(plan.y, c.area.y);
        // Skipped for the frame larger than the screen: its outer size is 161x161 on 100x100, so
        // no place could keep the right and bottom gaps from being negative. The left and top
        // bounds above hold even there.
        if (outerWidth <= c.area.width && outerHeight <= c.area.height) {
            int left = plan.x - c.area.x, right = c.area.x + c.area.width - plan.x - outerWidth;
            int top = plan.y - c.area.y, bottom = c.area.y + c.area.height - plan.y - outerHeight;
            EXPECT_GE(right, 0);
            EXPECT_GE(bottom, 0);
            // One pixel of difference is allowed for an odd remainder: below the panel the outer
            // width is 1285 + 2 = 1287, and 1366 - 1287 = 79 splits into 39 and 40.
            EXPECT_LE(std::abs(left - right), 1) << left << " left, " << right << " right";
            EXPECT_LE(std::abs(top - bottom), 1) << top << " above, " << bottom << " below";
        }
    }
}

}  // namespace
