// The fixed-window program: its interference dots, its layout and its frame.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <algorithm>

#include "fixed.h"
#include "recorder.h"
#include "scene.h"

namespace {

std::vector<DrawCall> FixedDots(int lambda, int gitterD, int winkel)
{
    state = {lambda, gitterD, winkel, 40};
    rec.clear();
    DrawInterferencePoints(100, 1528, 972, RED);
    return rec.of(CallCircle);
}

TEST(FixedDots, DefaultFirstCrossingSitsLeftOfTheResizableOne)
{
    std::vector<DrawCall> dots = FixedDots(50, 75, 90);
    bool found = false;
    for (const DrawCall &d : dots) found = found || (d.a == 604 && d.b == 486);
    EXPECT_TRUE(found);
    EXPECT_TRUE(FixedDots(50, 0, 90).empty());
}

// Crest radii are counted from the width passed in (1528 / lambda per slit) and the dot
// radius is 9 whatever the wavelength: the farthest head-on pair i/i with i = 1528 / lambda - 1
// lands at (int)sqrt((lambda i)^2 - 37.5^2) + 571.
TEST(FixedDots, CountAndSizeComeFromTheWidth)
{
    struct { int lambda, farthestX; } cases[] = {{10, 1509 + 571}, {50, 1449 + 571}, {85, 1359 + 571}};
    for (auto c : cases) {
        std::vector<DrawCall> dots = FixedDots(c.lambda, 75, 90);
        ASSERT_FALSE(dots.empty());
        double farthest = 0;
        for (const DrawCall &d : dots) {
            EXPECT_EQ(d.c, 9) << "lambda " << c.lambda;
            farthest = std::max(farthest, d.a);
        }
        EXPECT_EQ(farthest, c.farthestX) << "lambda " << c.lambda;
    }
}

TEST(FixedFrame, PanelWithEmptyTitleAndSlidersLaidOutOnce)
{
    PanelLayout layout = LayoutFixedPanel(1728, 972);
    EXPECT_EQ(layout.windowBoxHeight, 121);
    EXPECT_EQ(layout.windowBoxBounds.y, 851);
    EXPECT_EQ(layout.windowBoxBounds.height, 121);

    // Even when the window has another size, the panel stays where start-up put it.
    rec.reset(1600, 900);
    SliderValues values = {50, 75, 90};
    DrawFixedFrame(&layout, &values);

    std::vector<DrawCall> boxes = rec.of(CallRectangleRec);
    // The mask follows the real size; then the panel's title bar and body, then 3 x 3 slider boxes.
    ASSERT_EQ(boxes.size(), 1u + 4u + 9u);
    EXPECT_EQ(boxes[0].c, 533);
    EXPECT_EQ(boxes[0].d, 900);
    EXPECT_EQ(boxes[1].b, 851);
    EXPECT_EQ(boxes[1].d, 24);
    float sliderY[] = {889, 917, 945};
    for (int i = 0; i < 3; i++) {
        const DrawCall &bar = boxes[5 + 3 * i];
        EXPECT_EQ(bar.a, 48);
        EXPECT_EQ(bar.b, sliderY[i]);
        EXPECT_EQ(bar.c, 1642);
        EXPECT_EQ(bar.d, 19);
    }
    // The wall follows the real width too: 1600 / 3 = 533.
    EXPECT_EQ(rec.of(CallRectangle).front().a, 531);
}

}  // namespace
