// What the fast renderer works out of a list: which items can show, the scissor each gets,
// the holes left in rectangles that later ones paint, and the background rectangles it can
// leave out. Checked on both programs' real frames and on small lists that show the rules.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cstdio>

#include "canvas.h"
#include "fast_plan.h"
#include "fixed.h"
#include "frame.h"
#include "recorder.h"
#include "scene.h"

namespace {

using canvas::Item;

std::string Describe(Box b)
{
    char text[64];
    std::snprintf(text, sizeof text, "{%d, %d, %d, %d}", b.x0, b.y0, b.x1, b.y1);
    return text;
}

// The list of one frame of the resizable program, with the given slider values.
const canvas::List &OndaluxList(SliderValues values, int width = 1728, int height = 972)
{
    rec.reset(width, height);
    canvas::BeginList();
    DrawOndaluxFrame(&values);
    return canvas::EndList();
}

// Indexes of the items of a kind, in order.
std::vector<size_t> Of(const canvas::List &list, canvas::ItemKind kind)
{
    std::vector<size_t> out;
    for (size_t n = 0; n < list.items.size(); n++)
        if (list.items[n].kind == kind) out.push_back(n);
    return out;
}

TEST(FastPlan, OndaluxFrameLeavesOutTheMaskAndTheBand)
{
    const canvas::List &list = OndaluxList({10, 150, 90});
    std::vector<ItemPlan> plans = PlanList(list, 1728, 972);
    std::vector<size_t> rects = Of(list, canvas::ItemRectangleRec);
    ASSERT_EQ(rects.size(), 2u + 9u);  // the mask, the band, three boxes of three per slider
    EXPECT_FALSE(plans[rects[0]].drawn) << "the mask is drawn";
    EXPECT_FALSE(plans[rects[1]].drawn) << "the band is drawn";

    // Circles and dots are cut to the picture right of the wall and above the band; the
    // wall side to the picture above the band.
    for (size_t n : Of(list, canvas::ItemCircleLines)) EXPECT_EQ(Describe(plans[n].clip), "{576, 0, 1728, 756}");
    for (size_t n : Of(list, canvas::ItemLineV)) EXPECT_EQ(Describe(plans[n].clip), "{0, 0, 1728, 756}");
    // A dot is culled exactly when nothing of it reaches into its clip.
    long drawn = 0;
    for (size_t n : Of(list, canvas::ItemCircle)) {
        EXPECT_EQ(Describe(plans[n].clip), "{576, 0, 1728, 756}");
        EXPECT_EQ(plans[n].drawn, Overlap(Reach(list.items[n], Box{0, 0, 1728, 972}), plans[n].clip)) << n;
        drawn += plans[n].drawn;
    }
    EXPECT_GT(drawn, 2000);
    EXPECT_LT(drawn, 2500);

    // Each slider's border is drawn without the part its fill paints: a ring of one pixel.
    for (int s = 0; s < 3; s++) {
        const ItemPlan &border = plans[rects[2 + 3 * s]];
        const Item &fill = list.items[rects[3 + 3 * s]];
        EXPECT_EQ(Describe(border.hole), Describe(Box{(int)fill.rectangle.x, (int)fill.rectangle.y,
                                                       (int)(fill.rectangle.x + fill.rectangle.width),
                                                       (int)(fill.rectangle.y + fill.rectangle.height)}));
        EXPECT_TRUE(border.drawn);
        EXPECT_TRUE(plans[rects[3 + 3 * s]].drawn);
    }
}

TEST(FastPlan, FixedFrameDrawsItsPanel)
{
    PanelLayout layout = LayoutFixedPanel(1728, 972);
    SliderValues values = {10, 150, 90};
    rec.reset();
    canvas::BeginList();
    DrawFixedFrame(&layout, &values);
    const canvas::List &list = canvas::EndList();
    std::vector<ItemPlan> plans = PlanList(list, 1728, 972);

    std::vector<size_t> rects = Of(list, canvas::ItemRectangleRec);
    ASSERT_EQ(rects.size(), 1u + 4u + 9u);
    EXPECT_FALSE(plans[rects[0]].drawn) << "the mask is drawn";
    // The panel's title bar and body, their borders as rings; the body's fill has the
    // background colour but lies on its border, so it is drawn.
    for (int k = 1; k <= 4; k++) EXPECT_TRUE(plans[rects[k]].drawn) << k;
    EXPECT_EQ(Describe(plans[rects[3]].hole), "{1, 875, 1727, 971}");
    for (size_t n : Of(list, canvas::ItemCircleLines)) EXPECT_EQ(Describe(plans[n].clip), "{576, 0, 1728, 851}");
}

// In a window so wide and low that the band covers it, nothing before the band shows.
TEST(FastPlan, BandOverTheWholeWindowCullsThePicture)
{
    const canvas::List &list = OndaluxList({10, 150, 90}, 1900, 100);
    std::vector<ItemPlan> plans = PlanList(list, 1900, 100);
    size_t band = Of(list, canvas::ItemRectangleRec)[1];
    for (size_t n = 1; n < band; n++) EXPECT_FALSE(plans[n].drawn) << n;
}

Item Rect(float x, float y, float w, float h, Color c) { return Item{canvas::ItemRectangleRec, {{x, y, w, h}}, c, -1}; }
Item Line(float x0, float y0, float x1, float y1) { return Item{canvas::ItemLineV, {{x0, y0, x1, y1}}, BLACK, -1}; }
Item Clear() { return Item{canvas::ItemClear, {{0, 0, 0, 0}}, RAYWHITE, -1}; }

struct RuleCase {
    const char *name;
    std::vector<Item> items;  // in a 100 x 100 window
    size_t item;              // the item to look at
    const char *clip;
    bool drawn;
};

void PrintTo(const RuleCase &c, std::ostream *os) { *os << c.name; }

class Rules : public testing::TestWithParam<RuleCase> {};

TEST_P(Rules, ClipAndDrawn)
{
    const RuleCase &c = GetParam();
    canvas::List list;
    list.items = c.items;
    std::vector<ItemPlan> plans = PlanList(list, 100, 100);
    EXPECT_EQ(Describe(plans[c.item].clip), c.clip);
    EXPECT_EQ(plans[c.item].drawn, c.drawn);
}

const Color HalfRed = {230, 41, 55, 128};

INSTANTIATE_TEST_SUITE_P(
    Cases, Rules,
    testing::Values(
        RuleCase{"opaqueCoverTrimsTheClip", {Clear(), Line(0, 50, 100, 50), Rect(0, 0, 40, 100, BLACK)}, 1,
                 "{40, 0, 100, 100}", true},
        RuleCase{"translucentRectangleCoversNothing", {Clear(), Line(0, 50, 100, 50), Rect(0, 0, 40, 100, HalfRed)}, 1,
                 "{0, 0, 100, 100}", true},
        // Pixel 40, whose centre lies on the edge, is not counted as covered.
        RuleCase{"halfPixelEdgeCoversOnlyWholePixels", {Clear(), Line(0, 50, 100, 50), Rect(0, 0, 40.5f, 100, BLACK)},
                 1, "{40, 0, 100, 100}", true},
        RuleCase{"negativeHeightCoversNothing", {Clear(), Line(0, 50, 100, 50), Rect(0, 100, 40, -100, BLACK)}, 1,
                 "{0, 0, 100, 100}", true},
        RuleCase{"coverInTheMiddleLeavesTheClip", {Clear(), Line(0, 50, 100, 50), Rect(0, 30, 100, 40, BLACK)}, 1,
                 "{0, 0, 100, 100}", true},
        // Two covers that only together leave one box.
        RuleCase{"coversTrimInTurn",
                 {Clear(), Line(0, 50, 100, 50), Rect(0, 0, 100, 20, BLACK), Rect(0, 10, 30, 90, BLACK)}, 1,
                 "{30, 20, 100, 100}", true},
        RuleCase{"lineUnderACoverIsCulled", {Clear(), Line(0, 10, 30, 10), Rect(0, 0, 40, 100, BLACK)}, 1,
                 "{40, 0, 100, 100}", false},
        RuleCase{"nothingBeforeAClearShows", {Line(0, 50, 100, 50), Clear()}, 0, "{0, 0, 0, 0}", false},
        RuleCase{"backgroundOverUntouchedPixelsIsLeftOut", {Clear(), Line(60, 50, 100, 50), Rect(0, 0, 40, 100, RAYWHITE)},
                 2, "{0, 0, 100, 100}", false},
        // Where the clip leaves an earlier item out, its pixels stay untouched; in the middle
        // of the window the rectangle cannot trim the line's clip.
        RuleCase{"backgroundOverAClippedItemIsLeftOut", {Clear(), Line(0, 50, 100, 50), Rect(0, 0, 40, 100, RAYWHITE)},
                 2, "{0, 0, 100, 100}", false},
        RuleCase{"backgroundOverAnEarlierItemIsDrawn", {Clear(), Line(0, 50, 100, 50), Rect(30, 30, 40, 40, RAYWHITE)},
                 2, "{0, 0, 100, 100}", true},
        RuleCase{"backgroundWithoutAClearIsDrawn", {Rect(0, 0, 40, 100, RAYWHITE)}, 0, "{0, 0, 100, 100}", true},
        RuleCase{"backgroundOnHalfPixelsIsDrawn", {Clear(), Rect(0, 0, 40.5f, 100, RAYWHITE)}, 1, "{0, 0, 100, 100}",
                 true}),
    [](const testing::TestParamInfo<RuleCase> &i) { return std::string(i.param.name); });

}  // namespace
