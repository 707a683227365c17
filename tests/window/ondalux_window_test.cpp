// The real ondalux program on a virtual display: its window, its picture, and how it ends.
// SPDX-License-Identifier: Zlib
#include <sys/wait.h>

#include <cmath>

#include "program_fixture.h"

namespace {

class Ondalux : public ProgramTest {
protected:
    void SetUp() override { Launch(ONDALUX_PATH); }
};

TEST_F(Ondalux, OpensTheDefaultPicture)
{
    int width, height;
    ASSERT_TRUE(WindowSize(display.x, window, &width, &height));
    EXPECT_EQ(width, 1728);
    EXPECT_EQ(height, 972);

    Picture p = Shot();
    // Crest circles around the upper slit centre (576, 448) are black at their outline's
    // vertices, which lie every 10 degrees; up and to the right no dot covers them.
    for (int radius : {50, 100, 150}) {
        for (int degrees = -80; degrees <= -40; degrees += 10) {
            double a = degrees * M_PI / 180.0;
            int x = 576 + (int)std::lround(radius * std::cos(a));
            int y = 448 + (int)std::lround(radius * std::sin(a));
            EXPECT_TRUE(ColourNear(p, x, y, Ink)) << "no crest at radius " << radius << ", " << degrees << " degrees";
        }
    }
    // Between two crests it is background.
    EXPECT_EQ(p.at(576 + 75, 448 - 40), Background);
}

TEST_F(Ondalux, LeftThirdIsMasked)
{
    Picture p = Shot();
    // Columns that no wavefront (x = 26, 76, ... at lambda 50) touches, on rows far from
    // the sine ray: background, although crest circles of radius up to 1500 cross them.
    int masked = 0, other = 0;
    for (int y = 20; y < 400; y += 7) {
        for (int x = 40; x < 560; x += 50) {
            if (p.at(x, y) == Background) masked++;
            else other++;
        }
    }
    EXPECT_EQ(other, 0) << masked << " background samples";
}

TEST_F(Ondalux, EscapeEndsWithStatusZero) { ExpectEscapeEndsCleanly(); }

TEST_F(Ondalux, CloseRequestEndsWithStatusZero)
{
    RequestClose(display.x, window);
    ASSERT_TRUE(program.waitExit(5000)) << "still running after WM_DELETE_WINDOW";
    ASSERT_TRUE(WIFEXITED(program.status));
    EXPECT_EQ(WEXITSTATUS(program.status), 0);
}

TEST(WithoutDisplay, BothProgramsSaySoAndExitWithStatusOne)
{
    for (const char *path : {ONDALUX_PATH, ONDALUX_FIXED_PATH})
    for (const char *display : {"", ":99999"}) {
        SCOPED_TRACE(std::string(path) + " with DISPLAY '" + display + "'");
        RunningProgram program;
        ASSERT_TRUE(program.start(path, display));
        ASSERT_TRUE(program.waitExit(5000)) << "hangs without a display";
        ASSERT_TRUE(WIFEXITED(program.status)) << "ended by signal " << WTERMSIG(program.status);
        EXPECT_EQ(WEXITSTATUS(program.status), 1);
        EXPECT_NE(program.log().find("cannot open a window: no display reachable"), std::string::npos)
            << program.log();
    }
}

// An X display without the GLX extension, as some remote and virtual desktops are: raylib
// would hang or crash opening its window there.
TEST(WithoutOpenGL, BothProgramsSaySoAndExitWithStatusOne)
{
    VirtualDisplay display;
    std::string error;
    ASSERT_TRUE(display.start(1920, 1200, &error, {"-extension", "GLX"})) << error;
    for (const char *path : {ONDALUX_PATH, ONDALUX_FIXED_PATH}) {
        SCOPED_TRACE(path);
        RunningProgram program;
        ASSERT_TRUE(program.start(path, display.name));
        ASSERT_TRUE(program.waitExit(5000)) << "hangs on a display without GLX";
        ASSERT_TRUE(WIFEXITED(program.status)) << "ended by signal " << WTERMSIG(program.status);
        EXPECT_EQ(WEXITSTATUS(program.status), 1);
        // "(GLX)" on X11, "3.3 (...)" from the Windows programs under wine.
        EXPECT_NE(program.log().find("cannot open a window: the display offers no OpenGL"), std::string::npos)
            << program.log();
    }
}

}  // namespace

namespace {


TEST_F(Ondalux, WallHasTwoSlits)
{
    Picture p = Shot();
    for (int x = 574; x <= 578; x++) {
        for (int y = 0; y < 756; y++) {  // down to the control band
            bool slit = (y >= 443 && y <= 452) || (y >= 518 && y <= 527);
            // Column 575 carries the wavefront x = 576, which runs through the slits too.
            if (slit && x != 575) EXPECT_NE(p.at(x, y), Ink) << "slit not open at (" << x << ", " << y << ")";
            else EXPECT_EQ(p.at(x, y), Ink) << "wall missing at (" << x << ", " << y << ")";
            if (HasFailure()) return;
        }
    }
}

TEST_F(Ondalux, SineRayRunsIntoTheWall)
{
    Picture p = Shot();
    // Point i of the ray lies at x = 576 - i, y = 486 - 40 cos(2 pi i / 50).
    for (int i = 5; i < 560; i += 7) {
        int x = 576 - i;
        int y = 486 - (int)std::lround(40 * std::cos(2 * M_PI * (i % 50) / 50.0));
        EXPECT_TRUE(ColourNear(p, x, y, Highlight, 2)) << "no ray near (" << x << ", " << y << ")";
    }
}

TEST_F(Ondalux, DotsMarkTheCrossings)
{
    Picture p = Shot();
    EXPECT_EQ(p.at(609, 489), Highlight) << Describe(p.at(609, 489));  // radii 50 and 50
    EXPECT_EQ(p.at(668, 489), Highlight) << Describe(p.at(668, 489));  // radii 100 and 100
}

TEST_F(Ondalux, ValueTextsFollowTheirSliders)
{
    auto textArea = [](const Picture &p, int y) {
        std::vector<Rgb> area;
        for (int yy = y - 8; yy <= y + 8; yy++)
            for (int x = SliderRight + 2; x < 1728; x++) area.push_back(p.at(x, yy));
        return area;
    };
    Picture before = Shot();
    Drag(display.x, window, KnobX(50, 10, 85), LambdaY, KnobX(70, 10, 85), LambdaY);
    Settle();
    Picture after = Shot();
    EXPECT_NE(textArea(before, LambdaY), textArea(after, LambdaY));
    EXPECT_EQ(textArea(before, DY), textArea(after, DY));
    EXPECT_EQ(textArea(before, WinkelY), textArea(after, WinkelY));
}

// Each label ends 4 pixels before the bar, counting the spacing after its last glyph.
TEST_F(Ondalux, LabelsSitLeftOfTheBars)
{
    Picture p = Shot();
    struct { const char *label; int row; int first, last; } labels[] = {
        {"Lambda", 827, 31, 65}, {"D", 879, 60, 65}, {"Winkel", 931, 36, 65}};
    for (auto l : labels)
        EXPECT_EQ(ColumnsOf(p, LabelText, l.row, l.row + 34, SliderLeft), std::make_pair(l.first, l.last)) << l.label;
}

TEST_F(Ondalux, ShortestWavelength)
{
    Drag(display.x, window, KnobX(50, 10, 85), LambdaY, 0, LambdaY);
    Settle();
    Picture p = Shot();
    // Wavefronts 10 apart: x = 576, 566, ... light the column left of each.
    for (int x = 566; x > 400; x -= 10) EXPECT_TRUE(ColourNear(p, x, 300, Ink)) << "no wavefront at " << x;
    EXPECT_EQ(MissingShortCrests(p), std::vector<int>{});
    ExpectEscapeEndsCleanly();
}

// With D at 0 the middle bar's height is negative and raylib draws nothing for it: the two
// slits merge into one opening of 10 rows.
TEST_F(Ondalux, SlitsTogetherLeaveOneOpening)
{
    Drag(display.x, window, KnobX(75, 0, 150), DY, 0, DY);
    Settle();
    Picture p = Shot();
    for (int x = 574; x <= 578; x++) {
        EXPECT_EQ(p.at(x, 480), Ink);
        EXPECT_EQ(p.at(x, 491), Ink);
    }
    // Column 575 carries the wavefront x = 576; the other wall columns are open.
    for (int x = 576; x <= 578; x++)
        for (int y = 481; y <= 490; y++) EXPECT_NE(p.at(x, y), Ink) << "(" << x << ", " << y << ")";
}

TEST_F(Ondalux, GrazingAngleGivesHorizontalWavefronts)
{
    Drag(display.x, window, KnobX(90, 0, 180), WinkelY, 1727, WinkelY);
    Settle();
    Picture p = Shot();
    // Rows congruent to 486 modulo 50, away from the vertical sine ray near x 536.
    for (int y = 36; y < 756; y += 50) {
        for (int x : {50, 200, 400}) EXPECT_TRUE(ColourNear(p, x, y, Ink)) << "no wavefront at (" << x << ", " << y << ")";
        EXPECT_EQ(p.at(200, y + 25), Background);
    }
}

TEST_F(Ondalux, FollowsAResize)
{
    ResizeWindow(display.x, window, 1280, 720);
    Settle();
    Picture p = Shot();
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    // The wall at the new third, 426: columns 424-428.
    for (int x = 424; x <= 428; x++) EXPECT_EQ(p.at(x, 100), Ink) << x;
    // The band from row 560 on: nothing of the scene shows there above the first slider
    // (y 612), while crest circles cross the rows just above it.
    int inkAbove = 0, inkInBand = 0;
    for (int x = 430; x < 1280; x++) {
        for (int y = 540; y < 560; y++) inkAbove += p.at(x, y) == Ink;
        for (int y = 560; y < 612; y++) inkInBand += p.at(x, y) == Ink;
    }
    EXPECT_GT(inkAbove, 0);
    EXPECT_EQ(inkInBand, 0);
    ExpectEscapeEndsCleanly();
}

}  // namespace

namespace {

// Odd window sizes, a slider dragged in each: the program goes on and comes back whole.
TEST_F(Ondalux, SurvivesOddWindowSizes)
{
    struct { int width, height, dragY; } sizes[] = {
        {1, 1, 0},
        {16, 16, 8},
        // Very wide and low: the band (237 high) is taller than the window; "D" and
        // "Winkel" still reach into it.
        {1900, 100, 76},
    };
    for (auto s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        ResizeWindow(display.x, window, s.width, s.height);
        Settle();
        Drag(display.x, window, s.width / 2, s.dragY, s.width - 1, s.dragY);
        ASSERT_TRUE(program.running()) << program.log();
        int w, h;
        ASSERT_TRUE(WindowSize(display.x, window, &w, &h));
        EXPECT_EQ(w, s.width);
        EXPECT_EQ(h, s.height);
    }
    ResizeWindow(display.x, window, 1728, 972);
    Settle();
    Picture p = Shot();
    ASSERT_EQ(p.width, 1728);
    EXPECT_EQ(p.at(576, 100), Ink);  // the wall is back at its third
    // The drag in the wide, low window took "Winkel" to 180: horizontal wavefronts.
    EXPECT_TRUE(ColourNear(p, 200, 436, Ink));
    EXPECT_EQ(p.at(200, 461), Background);
    ExpectEscapeEndsCleanly();
}

}  // namespace
