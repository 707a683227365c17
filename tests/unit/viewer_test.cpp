// The resizable program's control panel layout, the copy of the sliders into the scene,
// and the order in which one frame draws.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cmath>

#include "fixed.h"
#include "frame.h"
#include "input_feed.h"
#include "recorder.h"
#include "scene.h"

namespace {

struct LayoutCase {
    const char *name;
    int width, height;
    int boxHeight, sliderHeight, sliderSpacing, margin;
    float bandY, sliderWidth, y1, y2, y3;
};

void PrintTo(const LayoutCase &c, std::ostream *os) { *os << c.name; }

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, ScalesWithTheWidth)
{
    const LayoutCase &c = GetParam();
    rec.reset();
    PanelLayout p = LayoutPanel(c.width, c.height);
    SliderValues values = {50, 75, 90};
    DrawSliders(&p, &values);

    EXPECT_EQ(p.windowBoxHeight, c.boxHeight);
    EXPECT_EQ(p.sliderHeight, c.sliderHeight);
    EXPECT_EQ(p.sliderSpacing, c.sliderSpacing);
    EXPECT_EQ(p.displayText, c.margin);
    EXPECT_EQ(p.sliderBeginY, c.margin);
    EXPECT_EQ(p.windowBoxBounds.y, c.bandY);
    EXPECT_EQ(p.windowBoxBounds.width, c.width);
    EXPECT_EQ(p.windowBoxBounds.height, c.boxHeight);
    for (Rectangle r : {p.boundsLambda, p.boundsD, p.boundsWinkel}) {
        EXPECT_EQ(r.x, c.margin);
        EXPECT_EQ(r.width, c.sliderWidth);
        EXPECT_EQ(r.height, c.sliderHeight);
    }
    EXPECT_EQ(p.boundsLambda.y, c.y1);
    EXPECT_EQ(p.boundsD.y, c.y2);
    EXPECT_EQ(p.boundsWinkel.y, c.y3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    testing::Values(LayoutCase{"w1728", 1728, 972, 216, 35, 17, 71, 756, 1586, 827, 879, 931},
                    LayoutCase{"w1280", 1280, 720, 160, 26, 13, 52, 560, 1176, 612, 651, 690},
                    LayoutCase{"w800", 800, 600, 100, 16, 8, 33, 500, 734, 533, 557, 581},
                    // Very wide and low: the band is taller than the window and starts above it.
                    LayoutCase{"wideAndLow", 2000, 100, 250, 41, 20, 82, -150, 1836, -68, -7, 54}),
    [](const testing::TestParamInfo<LayoutCase> &i) { return std::string(i.param.name); });

TEST(CopySliders, TruncatesTowardZeroAndGuardsTheWavelength)
{
    struct { float lambda, d, winkel; int stateLambda, stateD, stateWinkel; } cases[] = {
        {50, 75, 90, 50, 75, 90},
        {10.999f, 0.5f, 179.999f, 10, 0, 179},  // just below a whole number
        {9.5f, 150, 180, 10, 150, 180},         // never below 10: the scene divides by it
    };
    for (auto c : cases) {
        SliderValues v = {c.lambda, c.d, c.winkel};
        CopySlidersToState(&v);
        EXPECT_EQ(state.lambda, c.stateLambda);
        EXPECT_EQ(state.gitterD, c.stateD);
        EXPECT_EQ(state.winkel, c.stateWinkel);
    }
    // A value that is not a number leaves the scene as it was.
    state = {33, 44, 55, 40};
    SliderValues bad = {NAN, NAN, NAN};
    CopySlidersToState(&bad);
    EXPECT_EQ(state.lambda, 33);
    EXPECT_EQ(state.gitterD, 44);
    EXPECT_EQ(state.winkel, 55);
}

TEST(OndaluxFrame, DrawsInOrderAndShowsTheValues)
{
    rec.reset();
    SliderValues values = {50, 75, 90};
    state = {0, 0, 0, 40};
    DrawOndaluxFrame(&values);
    EXPECT_EQ(state.lambda, 50);
    EXPECT_EQ(state.gitterD, 75);
    EXPECT_EQ(state.winkel, 90);

    // Phases of the frame, by the first call of each: the clear, slit circles,
    // dots, the mask, the sine ray, the wall, the wavefronts, the band, the sliders.
    std::vector<CallKind> order;
    for (const DrawCall &c : rec.calls)
        if (order.empty() || order.back() != c.kind) order.push_back(c.kind);
    std::vector<CallKind> expected = {CallClear, CallCircleLines, CallCircle, CallRectangleRec,
                                      CallLineV, CallRectangle, CallLine, CallRectangleRec, CallText,
                                      CallRectangleRec, CallText, CallRectangleRec, CallText};
    EXPECT_EQ(order, expected);

    DrawCall mask = rec.of(CallRectangleRec)[0];
    EXPECT_EQ(mask.c, 576);
    EXPECT_EQ(mask.d, 972);
    EXPECT_TRUE(SameColor(mask.color, RAYWHITE));
    DrawCall band = rec.of(CallRectangleRec)[1];
    EXPECT_EQ(band.b, 756);
    EXPECT_TRUE(SameColor(band.color, RAYWHITE));

    std::vector<std::string> texts;
    for (const DrawCall &t : rec.of(CallText)) texts.push_back(t.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Lambda", "50.00", "D", "75.00", "Winkel", "90.00"}));
}

// The labels left of the bars, in both programs' layouts: each text's box is as wide as its
// glyphs plus the spacing after every one of them, and ends 4 pixels before the bar.
TEST(SliderLabels, StartWhereTheirWidthPutsThem)
{
    struct { const char *name; PanelLayout layout; float lambdaX, dX, winkelX; } cases[] = {
        {"ondalux 1728 x 972", LayoutPanel(1728, 972), 31, 60, 36},  // bars at x 71
        {"ondalux 1280 x 720", LayoutPanel(1280, 720), 12, 41, 17},  // bars at x 52
        {"ondalux-fixed", LayoutFixedPanel(1728, 972), 8, 37, 13},   // bars at x 48
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        rec.reset();
        SliderValues values = {50, 75, 90};
        DrawSliders(&c.layout, &values);
        std::vector<DrawCall> texts = rec.of(CallText);
        ASSERT_EQ(texts.size(), 6u);
        EXPECT_EQ(texts[0].text, "Lambda");
        EXPECT_EQ(texts[0].a, c.lambdaX);
        EXPECT_EQ(texts[2].a, c.dX);
        EXPECT_EQ(texts[4].a, c.winkelX);
        // The value texts start 4 pixels right of the bars.
        for (int i : {1, 3, 5}) EXPECT_EQ(texts[i].a, c.layout.boundsLambda.x + c.layout.boundsLambda.width + 4);
    }
}

// How far a text reaches right of its x: each glyph of the default font and the spacing after it.
float TextReach(const std::string &text)
{
    Font font = GetFontDefault();
    float reach = 0;
    for (char c : text) reach += font.recs[GetGlyphIndex(font, c)].width + 1;
    return reach;
}

// At the narrowest uncut width every text of the panel lies inside the window, the widest
// values too; one pixel narrower, "Lambda" begins left of it.
TEST(SliderLabels, AllShowWholeFromTheNarrowestUncutWidth)
{
    int width = NarrowestUncutWidth();
    auto textsAt = [](int w, SliderValues values) {
        rec.reset(w, 600);
        PanelLayout p = LayoutPanel(w, 600);
        DrawSliders(&p, &values);
        return rec.of(CallText);
    };
    for (SliderValues values : {SliderValues{50, 75, 90}, SliderValues{85, 150, 180}, SliderValues{10, 100, 108}})
        for (const DrawCall &t : textsAt(width, values)) {
            EXPECT_GE(t.a, 0) << t.text;
            EXPECT_LE(t.a + TextReach(t.text), width) << t.text;
        }
    std::vector<DrawCall> narrower = textsAt(width - 1, {50, 75, 90});
    EXPECT_EQ(narrower[0].text, "Lambda");
    EXPECT_LT(narrower[0].a, 0);
    EXPECT_EQ(width, 968);  // the default font's "Lambda" needs a margin of 40
}

// A drag on "Lambda" reaches the scene one frame later.
TEST(OndaluxFrame, SliderChangeShowsFromTheNextFrame)
{
    rec.reset();
    SliderValues values = {50, 75, 90};
    rec.mouse = {71 + 8, 827 + 10};  // the left end of "Lambda"
    GiveInput({ButtonDown(rec.mouse.x, rec.mouse.y)});
    DrawOndaluxFrame(&values);
    EXPECT_FLOAT_EQ(values.valueLambda, 10);
    EXPECT_EQ(state.lambda, 50);
    GiveInput({ButtonUp(rec.mouse.x, rec.mouse.y)});
    DrawOndaluxFrame(&values);
    EXPECT_EQ(state.lambda, 10);
    rec.reset();
    GiveInput();
    DrawOndaluxFrame(&values);
}

}  // namespace
