// The crest circles of both slits: where they are centred and which radii they get.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <vector>

#include "recorder.h"
#include "scene.h"

namespace {

struct Circles {
    std::vector<int> upper, lower;  // radii around each slit centre, in drawing order
    int upperY = -1, lowerY = -1;
};

// Draws both slits' waves and splits the outlines by slit (the upper slit is drawn first).
Circles DrawWaves(int width, int height, int lambda, int gitterD, int winkel)
{
    AppState s = {lambda, gitterD, winkel, 40};
    rec.clear();
    DrawWavesFromSlits(width, height, &s);
    Circles out;
    bool second = false;
    int last = 1 << 30;
    for (const DrawCall &c : rec.of(CallCircleLines)) {
        EXPECT_EQ(c.a, width / 3);
        EXPECT_TRUE(SameColor(c.color, BLACK));
        if ((int)c.c < last && last != 1 << 30) second = true;  // radii restart: lower slit
        last = (int)c.c;
        (second ? out.lower : out.upper).push_back((int)c.c);
        (second ? out.lowerY : out.upperY) = (int)c.b;
    }
    return out;
}

std::vector<int> Radii(int first, int lambda, int below)
{
    std::vector<int> r;
    for (int v = first; v < below; v += lambda) r.push_back(v);
    return r;
}

struct WaveCase {
    const char *name;
    int height, lambda, gitterD, winkel;
    int upperY, lowerY;        // slit centres
    int upperFirst, lowerFirst;  // smallest radius drawn around each
};

void PrintTo(const WaveCase &c, std::ostream *os) { *os << c.name; }

class SlitWaves : public testing::TestWithParam<WaveCase> {};

TEST_P(SlitWaves, CentresAndRadii)
{
    const WaveCase &c = GetParam();
    Circles got = DrawWaves(1728, c.height, c.lambda, c.gitterD, c.winkel);
    // sizeFeld for 1728 wide: (int)sqrt(1152^2 + height^2); 1507 at 972, 1506 at 971.
    int sizeFeld = c.height == 972 ? 1507 : 1506;
    EXPECT_EQ(got.upperY, c.upperY);
    EXPECT_EQ(got.lowerY, c.lowerY);
    EXPECT_EQ(got.upper, Radii(c.upperFirst, c.lambda, sizeFeld));
    EXPECT_EQ(got.lower, Radii(c.lowerFirst, c.lambda, sizeFeld));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlitWaves,
    testing::Values(
        // Head-on: no phase offset, radius 0 is skipped.
        WaveCase{"headOn", 972, 50, 75, 90, 448, 523, 50, 50},
        // Straight down: the single-precision angle makes the offset just above -37.5.
        WaveCase{"down", 972, 50, 75, 0, 448, 523, 37, 13},
        WaveCase{"up", 972, 50, 75, 180, 448, 523, 13, 37},
        // An even distance: the product is just above -37, truncated to -36.
        WaveCase{"downEvenDistance", 972, 50, 74, 0, 449, 523, 36, 14},
        WaveCase{"slitsTogether", 972, 50, 0, 30, 486, 486, 50, 50},
        // Odd height and D 1: the centres are 485 and 486.
        WaveCase{"oddHeight", 971, 10, 1, 0, 485, 486, 10, 10},
        WaveCase{"shortWave", 972, 10, 150, 45, 411, 561, 3, 7}),
    [](const testing::TestParamInfo<WaveCase> &i) { return std::string(i.param.name); });

TEST(Kugelwelle, StopsBeforeTheLimitAndSkipsNonPositiveRadii)
{
    AppState s = {50, 0, 90, 40};
    rec.clear();
    DrawKugelwelle(10, 20, 150, 972, &s, RED);
    auto circles = rec.of(CallCircleLines);
    ASSERT_EQ(circles.size(), 2u);  // 50 and 100; 0 is skipped, 150 is the limit
    EXPECT_EQ(circles[0].c, 50);
    EXPECT_EQ(circles[1].c, 100);
    EXPECT_EQ(circles[0].a, 10);
    EXPECT_EQ(circles[0].b, 20);
    EXPECT_TRUE(SameColor(circles[0].color, RED));
}

}  // namespace
