// The incident wavefronts, the sine ray and the slit wall.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "recorder.h"
#include "scene.h"

namespace {

// Checks the exact numbers of the drawing calls that make up the incoming wave and the wall with
// its two slits. Each test goes through a helper that empties the shared recorder, runs one scene
// function and picks out the calls it wants: Wavefronts() turns lines into whole-pixel segments,
// while DrawRay() takes the ray and the wall's bars from a single run. The recorder is global, so
// clearing has to come before drawing. The expected values rest on a wall at x = 576, a third of
// 1728, with its centre at y = 486, half of 972.
struct Segment {
    int x0, y0, x1, y1;
    bool operator==(const Segment &o) const { return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1; }
};

// GoogleTest finds this operator through the argument type and prints readable end points when a
// comparison fails.
std::ostream &operator<<(std::ostream &os, const Segment &s)
{
    return os << "(" << s.x0 << ", " << s.y0 << ")-(" << s.x1 << ", " << s.y1 << ")";
}

std::vector<Segment> Wavefronts(int breite, int hoehe, int lambda, int winkel)
{
    rec.clear();
    DrawVerticalLines(breite, hoehe, lambda, winkel);
    std::vector<Segment> out;
    for (const DrawCall &c : rec.of(CallLine)) {
        EXPECT_TRUE(SameColor(c.color, BLACK));
        out.push_back({(int)c.a, (int)c.b, (int)c.c, (int)c.d});
    }
    return out;
}

TEST(Wavefronts, HeadOnAreVerticalAndNeverAtTheLeftEdge)
{
    std::vector<Segment> expected;
    // The lines are counted back from the wall: 576, 526 and so on down to 26, twelve in all. The
    // strict test also leaves out a line at exactly 0.
    for (int x = 576; x > 0; x -= 50) expected.push_back({x, 0, x, 972});
    EXPECT_EQ(expected.size(), 12u);
    EXPECT_EQ(Wavefronts(576, 972, 50, 90), expected);
}

TEST(Wavefronts, StraightDownAndUpGiveTheSameHorizontalLines)
{
    std::vector<Segment> expected;
    // The lines are spaced from the wall's centre height: 486 - 9 * 50 = 36 and 486 + 9 * 50 =
    // 936, which makes 19.
    for (int y = 36; y <= 936; y += 50) expected.push_back({0, y, 576, y});
    EXPECT_EQ(expected.size(), 19u);
    EXPECT_EQ(Wavefronts(576, 972, 50, 0), expected);
    EXPECT_EQ(Wavefronts(576, 972, 50, 180), expected);
}

// Every precision and truncation rule shows in these end points.
TEST(Wavefronts, Oblique45DegreesClipsToEachEdge)
{
    std::vector<Segment> got = Wavefronts(576, 972, 50, 45);
    ASSERT_EQ(got.size(), 22u);
    // At 45 degrees x + y is constant along a line, and neighbours differ by 50 / sin 45 = 70.71.
    // The line through (576, 486) has the sum 1062; fifteen steps back leave 1.34, truncated to 1
    // here. got[9] has the sum 637.7, so it meets the right edge at 61.7 and the left edge at
    // 637.7, both cut to whole pixels.
    EXPECT_EQ(got[0], (Segment{1, 0, 0, 1}));
    EXPECT_EQ(got[8], (Segment{567, 0, 0, 567}));     // top edge to left edge
    EXPECT_EQ(got[9], (Segment{576, 61, 0, 637}));    // right edge to left edge
    EXPECT_EQ(got[14], (Segment{576, 415, 19, 972}));  // right edge to bottom edge
    EXPECT_EQ(got[21], (Segment{576, 910, 514, 972}));
}

// One wavefront always runs through the wall's centre point, at every oblique angle.
TEST(Wavefronts, OneLinePassesThroughTheWallCentre)
{
    for (int winkel : {1, 30, 60, 89, 91, 120, 150, 179}) {
        double w = (double)(3.1415927f * (float)winkel) / 180.0;
        bool through = false;
        for (const Segment &s : Wavefronts(576, 972, 50, winkel)) {
            // Projects the first end point and the wall's centre onto the line's normal; points on
            // one line share this value. Neighbouring lines are 50 apart, so a tolerance of 1
            // cannot match the wrong one.
            double d0 = s.x0 * std::sin(w) + s.y0 * std::cos(w);
            double dc = 576 * std::sin(w) + 486 * std::cos(w);
            through = through || std::fabs(d0 - dc) < 1.0;  // end points are truncated
        }
        EXPECT_TRUE(through) << "winkel " << winkel;
    }
}

struct Ray {
    std::vector<DrawCall> segments;
    std::vector<DrawCall> bars;
};

Ray DrawRay(int width, int height, int lambda, int gitterD, int winkel)
{
    AppState s = {lambda, gitterD, winkel, 40};
    rec.clear();
    DrawSinAndWall(width, height, &s);
    return {rec.of(CallLineV), rec.of(CallRectangle)};
}

TEST(SineRay, HeadOnRunsFromTheWallToTheLeftEdge)
{
    Ray r = DrawRay(1728, 972, 50, 75, 90);
    // The segments cover 575 / 50 = 11.5 wavelengths, so the ray starts at one extreme, 486 - 40 =
    // 446, and ends at the other, 486 + 40 = 526. Stopping here on a wrong count also keeps
    // front() and back() off an empty vector.
    ASSERT_EQ(r.segments.size(), 575u);
    EXPECT_FLOAT_EQ(r.segments.front().a, 576);
    EXPECT_FLOAT_EQ(r.segments.front().b, 446);
    EXPECT_FLOAT_EQ(r.segments.back().c, 1);
    EXPECT_FLOAT_EQ(r.segments.back().d, 526);
    for (const DrawCall &c : r.segments) EXPECT_TRUE(SameColor(c.color, RED));
    // Segments join up: each starts where the previous one ended.
    for (size_t i = 1; i < r.segments.size(); i++) {
        EXPECT_EQ(r.segments[i].a, r.segments[i - 1].c);
        EXPECT_EQ(r.segments[i].b, r.segments[i - 1].d);
    }
}

TEST(SineRay, VerticalRaySwingsAcrossTheWallColumn)
{
    Ray down = DrawRay(1728, 972, 50, 75, 0);
    Ray up = DrawRay(1728, 972, 50, 75, 180);
    ASSERT_EQ(down.segments.size(), 485u);
    ASSERT_EQ(up.segments.size(), 485u);
    // A vertical ray swings sideways by the same 40: 576 + 40 at 0 degrees, 576 - 40 at 180.
    EXPECT_NEAR(down.segments.front().a, 616, 1e-3);
    EXPECT_NEAR(down.segments.front().b, 486, 1e-3);
    EXPECT_NEAR(up.segments.front().a, 536, 1e-3);
    EXPECT_NEAR(up.segments.front().b, 486, 1e-3);
    EXPECT_LT(down.segments.back().d, 10);   // travelling down, the ray came from the top
    EXPECT_GT(up.segments.back().d, 962);
}

TEST(SineRay, NeverLongerThanTheWayToACornerOfTheLeftThird)
{
    size_t most = 0;
    for (int winkel = 0; winkel <= 180; winkel++) {
        size_t points = DrawRay(1728, 972, 50, 75, winkel).segments.size() + 1;
        most = std::max(most, points);
    }
    // The corner is about 753.6 away at 49.8 degrees, which the whole-degree sweep never hits. At
    // 50 degrees the left edge comes after 576 / sin 50 = 751.9, giving 751 points.
    EXPECT_EQ(most, 751u);
}

struct WallCase {
    const char *name;
    int height, gitterD;
    int topHeight, middleY, middleHeight, bottomY, bottomHeight;
};

// GoogleTest calls this to show a failing case by name instead of as raw bytes.
void PrintTo(const WallCase &c, std::ostream *os) { *os << c.name; }

class Wall : public testing::TestWithParam<WallCase> {};

TEST_P(Wall, BarsAroundTheSlits)
{
    const WallCase &c = GetParam();
    Ray r = DrawRay(1728, c.height, 50, c.gitterD, 90);
    ASSERT_EQ(r.bars.size(), 3u);
    for (const DrawCall &b : r.bars) {
        // A width of 5 from 574 covers columns 574 to 578, centred on 576.
        EXPECT_EQ(b.a, 574);
        EXPECT_EQ(b.c, 5);
        EXPECT_TRUE(SameColor(b.color, BLACK));
    }
    EXPECT_EQ(r.bars[0].b, 0);
    EXPECT_EQ(r.bars[0].d, c.topHeight);
    EXPECT_EQ(r.bars[1].b, c.middleY);
    EXPECT_EQ(r.bars[1].d, c.middleHeight);
    EXPECT_EQ(r.bars[2].b, c.bottomY);
    EXPECT_EQ(r.bars[2].d, c.bottomHeight);
}

// In "default" the slits are rows 443-452 and 518-527; the odd distance leaves the bottom bar one
// row taller than the top one. The case names become part of the test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wall,
    testing::Values(
        // Rows 0-405, 416-555 and 566-971; the slits are rows 406-415 and 556-565.
        WallCase{"widest", 972, 150, 406, 416, 140, 566, 406},
        // Both slits at 486: the middle bar's height -10 goes to raylib unchanged.
        WallCase{"slitsTogether", 972, 0, 481, 491, -10, 491, 481},
        WallCase{"default", 972, 75, 443, 453, 65, 528, 444}),
    [](const testing::TestParamInfo<WallCase> &i) { return std::string(i.param.name); });

}  // namespace
