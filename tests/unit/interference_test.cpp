// The interference dots of the resizable program: which crossings get a dot, where, and
// how large.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "recorder.h"
#include "scene.h"

namespace {

std::vector<DrawCall> Dots(int lambda, int gitterD, int winkel, int width = 1728, int height = 972)
{
    state = {lambda, gitterD, winkel, 40};
    rec.clear();
    DrawInterferencePoints(width, height, RED);
    std::vector<DrawCall> dots = rec.of(CallCircle);
    for (const DrawCall &d : dots) EXPECT_TRUE(SameColor(d.color, RED));
    return dots;
}

bool HasDot(const std::vector<DrawCall> &dots, int x, int y)
{
    for (const DrawCall &d : dots)
        if (d.a == x && d.b == y) return true;
    return false;
}

TEST(InterferencePoints, NoDotsWhenTheSlitsCoincide) { EXPECT_TRUE(Dots(50, 0, 90).empty()); }

TEST(InterferencePoints, DefaultFirstCrossing)
{
    // Radii 50 and 50, centres 75 apart: 37.5 below the upper slit, 33 right of the wall.
    std::vector<DrawCall> dots = Dots(50, 75, 90);
    ASSERT_TRUE(HasDot(dots, 609, 489));
    for (const DrawCall &d : dots) EXPECT_EQ(d.c, 12);
}

TEST(InterferencePoints, TouchingFromInsideCountsFromOutsideDoesNot)
{
    // Radii 100 and 50 with centres 50 apart touch from inside on the wall column.
    EXPECT_TRUE(HasDot(Dots(50, 50, 90), 576, 100 + 461 - 6 + 10));
    // Radii 50 and 50 with centres 100 apart touch from outside: the test is strict.
    EXPECT_FALSE(HasDot(Dots(50, 100, 90), 576, 50 + 436 - 6 + 10));
}

// The pair 0/3 touches from inside and rounds to a radicand of about -7e-15: no dot, and no
// conversion of a square root that is not a number (the sanitizer build would stop there).
TEST(InterferencePoints, RoundedNegativeRadicandDrawsNothing)
{
    for (const DrawCall &d : Dots(10, 20, 60)) {
        EXPECT_GE(d.a, 576);
        EXPECT_LT(d.a, 576 + 1728);
    }
}

TEST(InterferencePoints, DotRadiusFollowsTheWavelength)
{
    struct { int lambda, radius; } cases[] = {{10, 5}, {15, 5}, {16, 8}, {20, 8}, {21, 12}, {85, 12}};
    for (auto c : cases) {
        std::vector<DrawCall> dots = Dots(c.lambda, 75, 90);
        ASSERT_FALSE(dots.empty()) << "lambda " << c.lambda;
        for (const DrawCall &d : dots) EXPECT_EQ(d.c, c.radius) << "lambda " << c.lambda;
    }
}

// Every dot sits on a crest of each slit: its crossing lies on a circle of radius
// lambda*i - s around the upper slit centre and lambda*j + s around the lower one, with
// s the path difference (D / 2) sin(winkel - 90), up to the truncation of both coordinates.
TEST(InterferencePoints, DotsLieOnCrestsOfBothSlits)
{
    struct { int lambda, gitterD, winkel; } cases[] = {
        {50, 75, 90}, {10, 150, 45}, {23, 101, 30}, {85, 150, 170}, {17, 33, 120}, {64, 5, 2}, {12, 150, 179}};
    for (auto c : cases) {
        std::vector<DrawCall> dots = Dots(c.lambda, c.gitterD, c.winkel);
        ASSERT_FALSE(dots.empty());
        double s = c.gitterD / 2.0 * std::sin((c.winkel - 90) * M_PI / 180.0);
        int top = (972 - c.gitterD) / 2;
        for (const DrawCall &d : dots) {
            double x = d.a - 576;
            double y = d.b - top - 10 + (int)d.c / 2;
            auto offCrest = [&](double radius) {
                double k = radius / c.lambda;
                return std::fabs(k - std::round(k)) * c.lambda;
            };
            double tolerance = std::sqrt(2.0);  // both coordinates are truncated
            EXPECT_LE(offCrest(std::hypot(x, y) + s), tolerance)
                << "upper slit, lambda " << c.lambda << " D " << c.gitterD << " winkel " << c.winkel;
            EXPECT_LE(offCrest(std::hypot(x, y - c.gitterD) - s), tolerance)
                << "lower slit, lambda " << c.lambda << " D " << c.gitterD << " winkel " << c.winkel;
        }
    }
}

}  // namespace
