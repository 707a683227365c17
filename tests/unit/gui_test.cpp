// The project's slider and panel: their look in the default style and how the slider
// follows the mouse.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include "gui.h"
#include "recorder.h"

namespace {

const Rectangle Bar = {100, 50, 216, 20};  // the value range maps onto x 108..308
const Rectangle Below = {100, 100, 216, 20};

// One frame of a slider: the button's events of the frame, then the pointer at (x, y).
float FrameOf(const std::vector<GuiButtonEvent> &events, float value, float x, float y, Rectangle bounds = Bar,
              float min = 0, float max = 200)
{
    rec.mouse = {x, y};
    GuiSetButtonEvents(events.data(), (int)events.size());
    GuiSlider(bounds, "Left", "Right", &value, min, max);
    return value;
}

// One frame as raylib's per-frame state would tell it: the mouse at (x, y), the button down
// or not, and pressed within the frame or not. A frame with the button up after one with it
// down gives the release.
bool buttonWasDown = false;
float Frame(float value, float x, float y, bool down, bool pressed, Rectangle bounds = Bar, float min = 0,
            float max = 200)
{
    std::vector<GuiButtonEvent> events;
    if (pressed) events.push_back({true, {x, y}});
    else if (!down && buttonWasDown) events.push_back({false, {x, y}});
    buttonWasDown = down;
    return FrameOf(events, value, x, y, bounds, min, max);
}

class Slider : public testing::Test {
protected:
    void SetUp() override { rec.clear(); }
    // Lets go of any hold, so that no test leaves the mouse held for the next.
    void TearDown() override
    {
        FrameOf({{false, {-100, -100}}}, 0, -100, -100);
        buttonWasDown = false;
    }
};

TEST_F(Slider, PressDragOutsideAndRelease)
{
    float v = Frame(50, 158, 60, true, true);  // press over the bar
    EXPECT_FLOAT_EQ(v, 50);                    // (158 - 108) / 200 * 200
    v = Frame(v, 208, 300, true, false);       // dragged, far below the bar
    EXPECT_FLOAT_EQ(v, 100);
    v = Frame(v, 208, 300, false, false);      // released
    v = Frame(v, 258, 60, false, false);       // moving without the button does nothing
    EXPECT_FLOAT_EQ(v, 100);
}

TEST_F(Slider, ClampsAtBothEnds)
{
    float v = Frame(50, 150, 60, true, true);
    EXPECT_FLOAT_EQ(Frame(v, -500, 60, true, false, Bar, 10, 85), 10.0f);
    EXPECT_FLOAT_EQ(Frame(v, 5000, 60, true, false, Bar, 10, 85), 85.0f);
    // A value handed in outside the range comes back inside, even untouched.
    EXPECT_FLOAT_EQ(Frame(300, -100, -100, false, false, Rectangle{0, 200, 100, 10}), 200);
}

TEST_F(Slider, PressOutsideTheBarDoesNotTakeHold)
{
    float v = Frame(50, 90, 60, true, true);  // just left of the bar
    v = Frame(v, 200, 60, true, false);       // dragged onto it
    EXPECT_FLOAT_EQ(v, 50);
}

TEST_F(Slider, WhileOneHoldsTheOthersIgnoreTheMouse)
{
    Rectangle other = {100, 100, 216, 20};
    Frame(50, 158, 60, true, true);  // take hold of Bar
    rec.clear();
    // The mouse now lies over the other slider, button down: it neither moves nor lights up.
    float v = Frame(20, 258, 110, true, false, other);
    EXPECT_FLOAT_EQ(v, 20);
    DrawCall border = rec.of(CallRectangleRec).front();
    EXPECT_TRUE(SameColor(border.color, Color{0x83, 0x83, 0x83, 255}));
    // The held slider still follows the mouse, wherever it is.
    EXPECT_FLOAT_EQ(Frame(0, 258, 110, true, false), 150);
}

// After a resize in the middle of a drag no slider has the held bounds any more; letting go
// of the button must still free the mouse for all of them.
TEST_F(Slider, ReleaseFreesTheMouseEvenWhenTheHolderIsGone)
{
    Rectangle before = {100, 50, 300, 20}, after = Bar;
    Frame(50, 150, 60, true, true, before);  // take hold, then the layout changes
    Frame(50, 150, 60, false, false, after);  // released where only the new bar is
    EXPECT_FLOAT_EQ(Frame(50, 158, 60, true, true, after), 50);
    EXPECT_FLOAT_EQ(Frame(50, 208, 60, true, false, after), 100);
}

TEST_F(Slider, BarNoWiderThanTheKnobKeepsTheValue)
{
    Rectangle narrow = {100, 50, 16, 20};
    float v = Frame(42, 108, 60, true, true, narrow);
    EXPECT_FLOAT_EQ(Frame(v, 300, 60, true, false, narrow), 42);
    Frame(v, 300, 60, false, false, narrow);  // let go
}

// The button's events of a frame, with two sliders drawn after them: Bar, then Below.
struct EventFrame {
    std::vector<GuiButtonEvent> events;
    Vector2 mouse;
};

struct EventCase {
    const char *name;
    std::vector<EventFrame> frames;
    float bar, below;      // the values after them, from 100 and 20
    char barLook, belowLook;  // in the last frame: 'n'ormal, 'f'ocused (hovered), 'p'ressed
};

void PrintTo(const EventCase &c, std::ostream *os) { *os << c.name; }

class ButtonEvents : public testing::TestWithParam<EventCase> {
protected:
    void SetUp() override { FrameOf({{false, {-100, -100}}}, 0, -100, -100); }
    void TearDown() override { SetUp(); }
};

Color BorderOf(char look)
{
    return look == 'p' ? Color{0x04, 0x92, 0xc7, 255} : look == 'f' ? Color{0x5b, 0xb2, 0xd9, 255} : Color{0x83, 0x83, 0x83, 255};
}

// Taps and flicks within one frame give what a click or drag held across frames gives; the
// release's place counts; a frame's events reach each slider whatever order they are drawn in.
TEST_P(ButtonEvents, ActInTheOrderTheyCame)
{
    const EventCase &c = GetParam();
    float bar = 100, below = 20;
    for (const EventFrame &f : c.frames) {
        rec.clear();
        rec.mouse = f.mouse;
        GuiSetButtonEvents(f.events.data(), (int)f.events.size());
        GuiSlider(Bar, "Left", "Right", &bar, 0, 200);
        GuiSlider(Below, "Left", "Right", &below, 0, 200);
    }
    EXPECT_FLOAT_EQ(bar, c.bar);
    EXPECT_FLOAT_EQ(below, c.below);
    std::vector<DrawCall> boxes = rec.of(CallRectangleRec);
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_TRUE(SameColor(boxes[0].color, BorderOf(c.barLook))) << "Bar's look";
    EXPECT_TRUE(SameColor(boxes[3].color, BorderOf(c.belowLook))) << "Below's look";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonEvents,
    testing::Values(
        EventCase{"tap", {{{{true, {158, 60}}, {false, {158, 60}}}, {158, 60}}}, 50, 20, 'f', 'n'},
        EventCase{"heldClick", {{{{true, {158, 60}}}, {158, 60}}, {{{false, {158, 60}}}, {158, 60}}}, 50, 20, 'f', 'n'},
        EventCase{"flick", {{{{true, {158, 60}}, {false, {258, 60}}}, {258, 60}}}, 150, 20, 'f', 'n'},
        EventCase{"heldDrag", {{{{true, {158, 60}}}, {158, 60}}, {{}, {258, 60}}, {{{false, {258, 60}}}, {258, 60}}},
                  150, 20, 'f', 'n'},
        EventCase{"movedAndReleasedInOneFrame", {{{{true, {158, 60}}}, {158, 60}}, {{{false, {258, 60}}}, {258, 60}}},
                  150, 20, 'f', 'n'},
        // Below is drawn second, but was tapped first.
        EventCase{"tapsOnBoth",
                  {{{{true, {208, 110}}, {false, {208, 110}}, {true, {158, 60}}, {false, {158, 60}}}, {158, 60}}},
                  50, 100, 'f', 'n'},
        // Below held from the frame before lets go where the button came up; Bar takes the
        // press that follows, and follows the pointer.
        EventCase{"holdHandedOver",
                  {{{{true, {208, 110}}}, {208, 110}}, {{{false, {228, 110}}, {true, {158, 60}}}, {178, 60}}},
                  70, 120, 'p', 'n'},
        EventCase{"tapThenPress", {{{{true, {158, 60}}, {false, {158, 60}}, {true, {208, 60}}}, {218, 60}}},
                  110, 20, 'p', 'n'},
        EventCase{"pressBesideTheBar", {{{{true, {90, 60}}}, {90, 60}}, {{}, {258, 60}}}, 100, 20, 'f', 'n'}),
    [](const testing::TestParamInfo<EventCase> &i) { return std::string(i.param.name); });

struct LookCase {
    const char *name;
    float mouseX, mouseY;
    bool down, pressed;
    Color border, knob, text;
    int state = STATE_NORMAL;  // set with GuiSetState for the frame
};

void PrintTo(const LookCase &c, std::ostream *os) { *os << c.name; }

class SliderLook : public testing::TestWithParam<LookCase> {
protected:
    void TearDown() override
    {
        FrameOf({{false, {-100, -100}}}, 0, -100, -100);
        buttonWasDown = false;
    }
};

TEST_P(SliderLook, ColoursFollowTheMouse)
{
    const LookCase &c = GetParam();
    rec.clear();
    GuiSetState(c.state);
    Frame(100, c.mouseX, c.mouseY, c.down, c.pressed);
    GuiSetState(STATE_NORMAL);
    std::vector<DrawCall> boxes = rec.of(CallRectangleRec);
    ASSERT_EQ(boxes.size(), 3u);  // border, fill, knob
    EXPECT_TRUE(SameColor(boxes[0].color, c.border));
    EXPECT_TRUE(SameColor(boxes[1].color, Color{0xc9, 0xc9, 0xc9, 255}));
    EXPECT_TRUE(SameColor(boxes[2].color, c.knob));
    for (const DrawCall &t : rec.of(CallText)) EXPECT_TRUE(SameColor(t.color, c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SliderLook,
    testing::Values(
        LookCase{"normal", 10, 10, false, false, {0x83, 0x83, 0x83, 255}, {0x97, 0xe8, 0xff, 255}, {0x68, 0x68, 0x68, 255}},
        LookCase{"hovered", 208, 60, false, false, {0x5b, 0xb2, 0xd9, 255}, {0x6c, 0x9b, 0xbc, 255}, {0x6c, 0x9b, 0xbc, 255}},
        LookCase{"held", 208, 60, true, true, {0x04, 0x92, 0xc7, 255}, {0x36, 0x8b, 0xaf, 255}, {0x36, 0x8b, 0xaf, 255}},
        // Focused by GuiSetState (the keyboard's hold): as hovered, with the mouse away; a press
        // still shows held.
        LookCase{"focused", 10, 10, false, false, {0x5b, 0xb2, 0xd9, 255}, {0x6c, 0x9b, 0xbc, 255}, {0x6c, 0x9b, 0xbc, 255}, STATE_FOCUSED},
        LookCase{"focusedAndHeld", 208, 60, true, true, {0x04, 0x92, 0xc7, 255}, {0x36, 0x8b, 0xaf, 255}, {0x36, 0x8b, 0xaf, 255}, STATE_FOCUSED}),
    [](const testing::TestParamInfo<LookCase> &i) { return std::string(i.param.name); });

TEST_F(Slider, BarKnobAndTexts)
{
    rec.clear();
    Frame(100, -100, -100, false, false);
    std::vector<DrawCall> boxes = rec.of(CallRectangleRec);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].a, 100);  // the border fills the bounds
    EXPECT_EQ(boxes[0].c, 216);
    EXPECT_EQ(boxes[1].a, 101);  // the fill lies inside it
    EXPECT_EQ(boxes[1].c, 214);
    EXPECT_EQ(boxes[1].d, 18);
    // Knob at 100 + (int)(0.5 * 214) - 8, inset 2 pixels from top and bottom.
    EXPECT_EQ(boxes[2].a, 199);
    EXPECT_EQ(boxes[2].b, 52);
    EXPECT_EQ(boxes[2].c, 16);
    EXPECT_EQ(boxes[2].d, 16);

    std::vector<DrawCall> texts = rec.of(CallText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Left");
    // Right-aligned in a box that ends 4 pixels before the bar and is as wide as the glyphs
    // of "Left" (5, 5, 4 and 4) with 1 of spacing after each.
    EXPECT_EQ(texts[0].a, 100 - 4 - 22);
    EXPECT_EQ(texts[0].b, 55);            // centred: 50 + 10 - 10 / 2
    EXPECT_EQ(texts[0].c, 10);
    EXPECT_EQ(texts[1].text, "Right");
    EXPECT_EQ(texts[1].a, 316 + 4);
}

TEST_F(Slider, KnobStaysInsideTheBorder)
{
    for (float value : {0.0f, 200.0f}) {
        rec.clear();
        Frame(value, -100, -100, false, false);
        DrawCall knob = rec.of(CallRectangleRec).back();
        EXPECT_GE(knob.a, 101) << value;
        EXPECT_LE(knob.a + knob.c, 315) << value;
    }
}

TEST(Panel, TitleBarAndBody)
{
    rec.clear();
    EXPECT_EQ(GuiPanel(Rectangle{0, 851, 1728, 121}, ""), 0);
    std::vector<DrawCall> boxes = rec.of(CallRectangleRec);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_TRUE(rec.of(CallText).empty());
    // Title bar rows 851-874 inside a 0x838383 border.
    EXPECT_EQ(boxes[0].b, 851);
    EXPECT_EQ(boxes[0].d, 24);
    EXPECT_TRUE(SameColor(boxes[0].color, Color{0x83, 0x83, 0x83, 255}));
    EXPECT_TRUE(SameColor(boxes[1].color, Color{0xc9, 0xc9, 0xc9, 255}));
    // The body starts on the title bar's last row and fills the rest.
    EXPECT_EQ(boxes[2].b, 874);
    EXPECT_EQ(boxes[2].d, 98);
    EXPECT_TRUE(SameColor(boxes[2].color, Color{0x90, 0xab, 0xb5, 255}));
    EXPECT_TRUE(SameColor(boxes[3].color, Color{0xf5, 0xf5, 0xf5, 255}));

    rec.clear();
    GuiPanel(Rectangle{0, 0, 100, 50}, "Title");
    ASSERT_EQ(rec.of(CallText).size(), 1u);
    EXPECT_EQ(rec.of(CallText)[0].a, 8);

    rec.clear();
    GuiPanel(Rectangle{0, 0, 100, 50}, nullptr);
    ASSERT_EQ(rec.of(CallRectangleRec).size(), 2u);
    EXPECT_EQ(rec.of(CallRectangleRec)[0].d, 50);
}

}  // namespace
