// The sliders from the keyboard: the keys' values from known ones, the hold's order and wrap,
// the focused look of the held slider, and the mouse ending the hold.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cmath>

#include "frame.h"
#include "input_feed.h"
#include "recorder.h"
#include "scene.h"
#include "slider_keys.h"

namespace {

const Color NormalBorder = {0x83, 0x83, 0x83, 255}, FocusedBorder = {0x5b, 0xb2, 0xd9, 255};

class SliderKeys : public testing::Test {
protected:
    PanelLayout layout = LayoutPanel(1728, 972);
    SliderValues values = {50, 75, 90};

    void SetUp() override
    {
        rec.reset();
        ReleaseSliderKeys();
        GiveInput();
        DrawSliders(&layout, &values);  // the mouse is seen where it rests
    }
    void TearDown() override { ReleaseSliderKeys(); }

    // One frame with these events, then none.
    void FrameWith(std::vector<InputEvent> events)
    {
        rec.clear();
        GiveInput(events);
        DrawSliders(&layout, &values);
        GiveInput();
    }
    // One frame with the key pressed and released (within Shift's press and release when
    // shift is true).
    void Press(int key, bool shift = false)
    {
        if (shift) FrameWith({KeyDown(KEY_LEFT_SHIFT), KeyDown(key), KeyUp(key), KeyUp(KEY_LEFT_SHIFT)});
        else FrameWith({KeyDown(key), KeyUp(key)});
    }

    // The border colour of each slider in the last frame.
    std::vector<bool> Focused() const
    {
        std::vector<DrawCall> boxes = rec.of(CallRectangleRec);
        std::vector<bool> focused;
        for (size_t i = 0; i < boxes.size(); i += 3) {
            EXPECT_TRUE(SameColor(boxes[i].color, FocusedBorder) || SameColor(boxes[i].color, NormalBorder));
            focused.push_back(SameColor(boxes[i].color, FocusedBorder));
        }
        return focused;
    }
};

// Each key from a known value, in order: the value after it and the slider that holds.
TEST_F(SliderKeys, EachKeyFromAKnownValue)
{
    struct { const char *what; int key; bool shift; float lambda, d, winkel; int held; } steps[] = {
        {"Tab takes Lambda", KEY_TAB, false, 50, 75, 90, 0},
        {"Right", KEY_RIGHT, false, 51, 75, 90, 0},
        {"Left", KEY_LEFT, false, 50, 75, 90, 0},
        {"Up", KEY_UP, false, 51, 75, 90, 0},
        {"Down", KEY_DOWN, false, 50, 75, 90, 0},
        {"Page Up: a tenth of 75", KEY_PAGE_UP, false, 57.5f, 75, 90, 0},
        {"Page Down", KEY_PAGE_DOWN, false, 50, 75, 90, 0},
        {"End", KEY_END, false, 85, 75, 90, 0},
        {"Right at the end", KEY_RIGHT, false, 85, 75, 90, 0},
        {"Page Up at the end", KEY_PAGE_UP, false, 85, 75, 90, 0},
        {"Home", KEY_HOME, false, 10, 75, 90, 0},
        {"Left at the start", KEY_LEFT, false, 10, 75, 90, 0},
        {"Page Down at the start", KEY_PAGE_DOWN, false, 10, 75, 90, 0},
        {"Tab to D", KEY_TAB, false, 10, 75, 90, 1},
        {"Page Up: a tenth of 150", KEY_PAGE_UP, false, 10, 90, 90, 1},
        {"Down", KEY_DOWN, false, 10, 89, 90, 1},
        {"Home", KEY_HOME, false, 10, 0, 90, 1},
        {"Tab to Winkel", KEY_TAB, false, 10, 0, 90, 2},
        {"Page Down: a tenth of 180", KEY_PAGE_DOWN, false, 10, 0, 72, 2},
        {"End", KEY_END, false, 10, 0, 180, 2},
        {"Tab goes round to Lambda", KEY_TAB, false, 10, 0, 180, 0},
        {"Shift+Tab goes round to Winkel", KEY_TAB, true, 10, 0, 180, 2},
        {"Shift+Tab to D", KEY_TAB, true, 10, 0, 180, 1},
        {"Up", KEY_UP, false, 10, 1, 180, 1},
        {"F12 is none of them", KEY_F12, false, 10, 1, 180, 1},
    };
    for (auto s : steps) {
        SCOPED_TRACE(s.what);
        Press(s.key, s.shift);
        EXPECT_FLOAT_EQ(values.valueLambda, s.lambda);
        EXPECT_FLOAT_EQ(values.valueD, s.d);
        EXPECT_FLOAT_EQ(values.valueWinkel, s.winkel);
        EXPECT_EQ(KeyboardSlider(), s.held);
        std::vector<bool> focused = {s.held == 0, s.held == 1, s.held == 2};
        EXPECT_EQ(Focused(), focused);
    }
}

// A value key with no slider holding takes Lambda; Shift+Tab from none takes Winkel.
TEST_F(SliderKeys, FromNoHold)
{
    Press(KEY_PAGE_UP);
    EXPECT_FLOAT_EQ(values.valueLambda, 57.5f);
    EXPECT_EQ(KeyboardSlider(), 0);
    ReleaseSliderKeys();
    Press(KEY_TAB, true);
    EXPECT_EQ(KeyboardSlider(), 2);
}

// Presses within one frame, each released again before the frame sees the keys (fast
// fingers, sticky keys, remote desktops): every one counts, in order, and Shift counts for a
// Tab while it is down at the Tab, not for the frame.
TEST_F(SliderKeys, EveryPressWithinAFrameCounts)
{
    auto tap = [](int key) { return std::vector<InputEvent>{KeyDown(key), KeyUp(key)}; };
    auto join = [](std::vector<std::vector<InputEvent>> parts) {
        std::vector<InputEvent> all;
        for (auto &p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    FrameWith(join({tap(KEY_TAB), tap(KEY_RIGHT), tap(KEY_RIGHT), tap(KEY_RIGHT)}));
    EXPECT_EQ(KeyboardSlider(), 0);
    EXPECT_FLOAT_EQ(values.valueLambda, 53);
    FrameWith(join({tap(KEY_TAB), tap(KEY_PAGE_DOWN), {KeyDown(KEY_RIGHT_SHIFT)}, tap(KEY_TAB), {KeyUp(KEY_RIGHT_SHIFT)},
                    tap(KEY_END)}));
    EXPECT_FLOAT_EQ(values.valueD, 60);
    EXPECT_EQ(KeyboardSlider(), 0);
    EXPECT_FLOAT_EQ(values.valueLambda, 85);
    // Shift let go before the Tab, or pressed after it, in the same frame: a plain Tab.
    FrameWith(join({tap(KEY_LEFT_SHIFT), tap(KEY_TAB), {KeyDown(KEY_LEFT_SHIFT)}}));
    EXPECT_EQ(KeyboardSlider(), 1);
    FrameWith({KeyDown(KEY_TAB), KeyUp(KEY_TAB), KeyUp(KEY_LEFT_SHIFT)});  // still down until here
    EXPECT_EQ(KeyboardSlider(), 0);
}

// A held value key repeats after half a second, 30 times a second, until it is let go; a
// value off the whole numbers (as a drag leaves it) moves by whole units; a value that is not
// a number comes back inside the range.
TEST_F(SliderKeys, HeldKeysRepeatAndOddValues)
{
    values.valueLambda = 40.98f;
    rec.time = 10;
    FrameWith({KeyDown(KEY_RIGHT)});
    struct { double time; float lambda; } frames[] = {
        {10.25, 41.98f}, {10.49, 41.98f}, {10.5, 42.98f}, {10.51, 42.98f}, {10.54, 43.98f}, {10.6, 44.98f}};
    for (auto f : frames) {
        rec.time = f.time;
        DrawSliders(&layout, &values);
        EXPECT_FLOAT_EQ(values.valueLambda, f.lambda) << f.time;
    }
    rec.time = 11;
    FrameWith({KeyUp(KEY_RIGHT)});
    EXPECT_FLOAT_EQ(values.valueLambda, 44.98f);

    Press(KEY_TAB);
    values.valueD = NAN;
    Press(KEY_RIGHT);
    EXPECT_FLOAT_EQ(values.valueD, 0);
}

// The picture before the first key is the mouse user's; the hold ends when the mouse moves
// within the band or clicks there, not when it rests there or moves above it.
TEST_F(SliderKeys, MouseEndsTheHold)
{
    EXPECT_EQ(Focused(), (std::vector<bool>{false, false, false}));
    struct { const char *what; Vector2 before, after; bool click; bool stillHeld; } cases[] = {
        {"moved above the band", {400, 300}, {401, 300}, false, true},
        {"resting in the band", {5, 760}, {5, 760}, false, true},
        {"moved within the band", {400, 300}, {5, 760}, false, false},
        {"clicked on a bar, not moved", {400, 837}, {400, 837}, true, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        rec.mouse = c.before;
        Press(KEY_TAB);
        rec.mouse = c.after;
        if (c.click) FrameWith({ButtonDown(c.after.x, c.after.y), ButtonUp(c.after.x, c.after.y)});
        else FrameWith({});
        EXPECT_EQ(KeyboardSlider() != NoSlider, c.stillHeld);
        ReleaseSliderKeys();
    }
}

// In a page, Tab past the last slider (or Shift+Tab before the first) ends the hold and is
// not taken, so that the browser moves the focus on.
TEST_F(SliderKeys, WithoutWrapTabLetsGoAtTheEnds)
{
    EXPECT_TRUE(PressSliderKey(KEY_TAB, false, false));
    EXPECT_TRUE(PressSliderKey(KEY_TAB, false, false));
    EXPECT_TRUE(PressSliderKey(KEY_TAB, false, false));
    EXPECT_EQ(KeyboardSlider(), 2);
    EXPECT_FALSE(PressSliderKey(KEY_TAB, false, false));
    EXPECT_EQ(KeyboardSlider(), NoSlider);
    EXPECT_TRUE(PressSliderKey(KEY_TAB, true, false));
    EXPECT_EQ(KeyboardSlider(), 2);
    ReleaseSliderKeys();
    EXPECT_TRUE(PressSliderKey(KEY_TAB, false, false));
    EXPECT_FALSE(PressSliderKey(KEY_TAB, true, false));
    EXPECT_FALSE(PressSliderKey(KEY_ESCAPE, false, false));
    // The page's slider elements give the hold as they take the focus.
    HoldSlider(1);
    EXPECT_EQ(KeyboardSlider(), 1);
    HoldSlider(3);
    EXPECT_EQ(KeyboardSlider(), NoSlider);
}

// A key's value reaches the scene one frame later, as a drag's does, and gives the state the
// same value from the mouse gives.
TEST_F(SliderKeys, KeyedValueReachesTheSceneAsADragDoes)
{
    state = {0, 0, 0, 40};
    Press(KEY_TAB);
    Press(KEY_RIGHT);
    DrawOndaluxFrame(&values);
    EXPECT_EQ(state.lambda, 51);
    SliderValues dragged = {51.0f, 75, 90};
    CopySlidersToState(&dragged);
    EXPECT_EQ(state.lambda, 51);
}

}  // namespace
