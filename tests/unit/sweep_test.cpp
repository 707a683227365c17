// Every slider value and a spread of odd window sizes through all scene functions of both
// programs: nothing may crash (the sanitizer build watches for undefined behaviour), and
// the number of drawing calls stays within what each part of the picture can need.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "fixed.h"
#include "frame.h"
#include "input_feed.h"
#include "recorder.h"
#include "scene.h"

namespace {

// Each setting is drawn part by part with the recorder cleared in between, and the calls counted
// are compared with a bound worked out from the window size and the setting. The fixture turns
// storing off, so counts are all there is to read here. The last test also runs whole frames
// through a press, a hold and a release of the mouse.
struct Setting {
    int lambda, gitterD, winkel;
};

std::string Describe(Setting s, int width, int height)
{
    return "lambda " + std::to_string(s.lambda) + ", D " + std::to_string(s.gitterD) + ", winkel " +
           std::to_string(s.winkel) + " in " + std::to_string(width) + " x " + std::to_string(height);
}

// Draws every scene function once and checks the calls of each against its bound.
void DrawAndCheck(Setting s, int width, int height)
{
    SCOPED_TRACE(Describe(s, width, height));
    AppState st = {s.lambda, s.gitterD, s.winkel, 40};
    // The global gets the setting too, because DrawInterferencePoints is passed no state.
    state = st;
    int xSpalt = width / 3;

    rec.clear();
    DrawWavesFromSlits(width, height, &st);
    int right = width - xSpalt;
    // From the slits to a far corner at most: in 1728 x 972 that is 1507, so lambda 50 allows 30 +
    // 1 circles a slit, 62 in all.
    double sizeFeld = std::sqrt((double)right * right + (double)height * height);
    EXPECT_LE(rec.counts[CallCircleLines], 2 * ((long)(sizeFeld / s.lambda) + 1));

    rec.clear();
    DrawSinAndWall(width, height, &st);
    // A curve of n points is n - 1 joined lines, hence the one added; without lines it counts as
    // none.
    long points = rec.counts[CallLineV] > 0 ? rec.counts[CallLineV] + 1 : 0;
    EXPECT_LE(points, (long)std::sqrt((double)xSpalt * xSpalt + 0.25 * height * height));
    EXPECT_EQ(rec.counts[CallRectangle], 3);
    EXPECT_LE(rec.counts[CallLine], (long)(std::sqrt((double)xSpalt * xSpalt + (double)height * height) / s.lambda) + 1);

    rec.clear();
    DrawInterferencePoints(width, height, RED);
    // Whole division: 1728 / 50 gives 34, so at most 1156 circles, and a window narrower than
    // lambda may have none.
    long n = width / s.lambda;
    EXPECT_LE(rec.counts[CallCircle], n * n);

    rec.clear();
    DrawInterferencePoints(100, width - 200, height, RED);
    // Without the 0, a width of 16 would give -184 / 10 = -18, whose square would allow 324
    // circles.
    long nFixed = std::max(0, width - 200) / s.lambda;
    EXPECT_LE(rec.counts[CallCircle], nFixed * nFixed);
}

class Sweep : public testing::Test {
protected:
    void SetUp() override { rec.reset(); rec.keep = false; }
    // The recorder outlives this test, and reset does not restore keep.
    void TearDown() override { rec.keep = true; rec.reset(); }
};

TEST_F(Sweep, EveryWholeValueOfEachSlider)
{
    const int lambdas[] = {10, 50, 85}, distances[] = {0, 75, 150}, angles[] = {0, 90, 180};
    // Nine pairs of fixed values, each with 76 + 151 + 181 settings, 3672 in all. The index b
    // picks the angle in the first two sweeps and the distance in the third.
    for (int a : {0, 1, 2})
        for (int b : {0, 1, 2}) {
            for (int lambda = 10; lambda <= 85; lambda++) DrawAndCheck({lambda, distances[a], angles[b]}, 1728, 972);
            for (int d = 0; d <= 150; d++) DrawAndCheck({lambdas[a], d, angles[b]}, 1728, 972);
            for (int w = 0; w <= 180; w++) DrawAndCheck({lambdas[a], distances[b], w}, 1728, 972);
            // Stops after the first pair that fails, so one fault is not reported thousands of
            // times.
            if (HasFailure()) return;
        }
}

TEST_F(Sweep, RandomCombinations)
{
    // A fixed seed repeats the same settings on every run with the same standard library.
    std::mt19937 random(20261221);
    for (int i = 0; i < 3000 && !HasFailure(); i++) {
        Setting s = {std::uniform_int_distribution<int>(10, 85)(random),
                     std::uniform_int_distribution<int>(0, 150)(random),
                     std::uniform_int_distribution<int>(0, 180)(random)};
        DrawAndCheck(s, 1728, 972);
    }
}

TEST_F(Sweep, OddWindowSizes)
{
    const int sizes[][2] = {{1, 1}, {2, 2}, {16, 16}, {3, 2000}, {2000, 3}, {20000, 100}, {100, 20000}};
    for (auto size : sizes) {
        for (int lambda : {10, 85})
            for (int d : {0, 1, 150})
                for (int w : {0, 1, 45, 90, 135, 179, 180}) DrawAndCheck({lambda, d, w}, size[0], size[1]);

        // Whole frames of both programs too, with the mouse held on the first slider.
        SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
        rec.reset(size[0], size[1]);
        SliderValues values = {10, 150, 45};
        PanelLayout layout = LayoutPanel(size[0], size[1]);
        // Taken from the layout of this very size, since the slider's place depends on it.
        rec.mouse = {layout.boundsLambda.x + 1, layout.windowBoxBounds.y + layout.displayText + 1};
        GiveInput({ButtonDown(rec.mouse.x, rec.mouse.y)});
        DrawOndaluxFrame(&values);
        // The second frame has no new events, so the button is still held from the first.
        GiveInput();
        DrawOndaluxFrame(&values);
        // This panel keeps its 1728 x 972 layout while the recorder goes on reporting the odd
        // size.
        PanelLayout fixedLayout = LayoutFixedPanel(1728, 972);
        DrawFixedFrame(&fixedLayout, &values);
        GiveInput({ButtonUp(rec.mouse.x, rec.mouse.y)});
        DrawOndaluxFrame(&values);
        GiveInput();
        // 10 is the low end of the lambda slider; the bounds above divide by lambda.
        EXPECT_GE(state.lambda, 10);
        EXPECT_FALSE(std::isnan(values.valueLambda));
    }
}

}  // namespace
