// The frame's input events: the modifiers each key event carries, what is left out (the
// release of a key or button held since before the start), and the events made from raylib's
// per-frame state where the window layer gives none.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include "input_events.h"
#include "input_feed.h"
#include "recorder.h"

namespace {

std::string NameOf(const InputEvent &e)
{
    if (e.kind == InputKind::ButtonDown || e.kind == InputKind::ButtonUp) return e.code == MOUSE_BUTTON_LEFT ? "left" : "?";
    switch (e.code) {
    case KEY_LEFT_CONTROL: return "ctrl";
    case KEY_RIGHT_CONTROL: return "rctrl";
    case KEY_LEFT_SHIFT: return "shift";
    case KEY_RIGHT_SHIFT: return "rshift";
    case KEY_F12: return "F12";
    case KEY_TAB: return "tab";
    case KEY_A: return "A";
    default: return std::to_string(e.code);
    }
}

// The frame's events as text: "down F12 +ctrl" is F12 pressed while Left Control was down.
std::string Described(const FrameInput &input)
{
    std::string text;
    for (int n = 0; n < input.count; n++) {
        const InputEvent &e = input.events[n];
        const char *kinds[] = {"down", "up", "press", "release"};
        text += std::string(text.empty() ? "" : ", ") + kinds[(int)e.kind] + " " + NameOf(e);
        if (e.modifiers & ModShift) text += " +shift";
        if (e.modifiers & ModLeftControl) text += " +ctrl";
        if (e.modifiers & ModRightControl) text += " +rctrl";
    }
    return text;
}

TEST(FrameInput, ModifiersAreThoseAtEachEvent)
{
    const int Ctrl = KEY_LEFT_CONTROL, RCtrl = KEY_RIGHT_CONTROL, Shift = KEY_LEFT_SHIFT, RShift = KEY_RIGHT_SHIFT;
    struct { const char *what; std::vector<InputEvent> events; std::string frame; } cases[] = {
        {"a modifier leaves itself out",
         {KeyDown(Ctrl), KeyUp(Ctrl)}, "down ctrl, up ctrl"},
        {"Left Control around F12, then F12 alone",
         {KeyDown(Ctrl), KeyDown(KEY_F12), KeyUp(KEY_F12), KeyUp(Ctrl), KeyDown(KEY_F12)},
         "down ctrl, down F12 +ctrl, up F12 +ctrl, up ctrl, down F12"},
        {"F12 left down by the case before, then three modifiers",
         {KeyUp(KEY_F12), KeyDown(Ctrl), KeyDown(RCtrl), KeyDown(RShift), KeyDown(KEY_TAB)},
         "up F12, down ctrl, down rctrl +ctrl, down rshift +ctrl +rctrl, down tab +shift +ctrl +rctrl"},
        {"either Shift; the buttons carry them too",
         {KeyUp(RShift), KeyDown(Shift), ButtonDown(1, 2), KeyUp(Ctrl), KeyUp(RCtrl), ButtonUp(3, 4), KeyUp(Shift)},
         "up rshift +ctrl +rctrl, down shift +ctrl +rctrl, press left +shift +ctrl +rctrl, up ctrl +shift +rctrl, "
         "up rctrl +shift, release left +shift, up shift"},
    };
    for (const auto &c : cases) {
        GiveInput(c.events);
        EXPECT_EQ(Described(FrameInputEvents()), c.frame) << c.what;
    }
    EXPECT_FALSE(KeyHeld(Shift));
    GiveInput({KeyDown(KEY_RIGHT)});
    EXPECT_TRUE(KeyHeld(KEY_RIGHT));
    GiveInput({KeyUp(KEY_RIGHT)});
    EXPECT_FALSE(KeyHeld(KEY_RIGHT));
    GiveInput();
}

// A key or button held since before the start: its release is no event (nor a press), and a
// code outside raylib's is none either. Escape, pressed, stays seen.
TEST(FrameInput, ReleasesOfWhatWasNeverPressedAreLeftOut)
{
    GiveInput({KeyUp(KEY_ESCAPE), ButtonUp(5, 5), KeyDown(-1), KeyDown(100000), KeyUp(KEY_A), KeyDown(KEY_A)});
    EXPECT_EQ(Described(FrameInputEvents()), "down A");
    GiveInput({ButtonDown(5, 5), ButtonUp(6, 6), ButtonUp(7, 7), KeyUp(KEY_A), KeyUp(KEY_A)});
    EXPECT_EQ(Described(FrameInputEvents()), "press left, release left, up A");
    EXPECT_EQ(FrameInputEvents().events[1].position.x, 6);
    GiveInput({KeyDown(KEY_ESCAPE), KeyUp(KEY_ESCAPE)});
    GiveInput();
    EXPECT_TRUE(EscapePressed());
}

// From raylib's per-frame state: the queue's presses, then the releases, then the buttons,
// at the pointer's place. Left Control let go in the frame of its F12 still comes before it,
// and a key pressed and released within the frame gives both.
TEST(FrameInput, FromRaylibsPerFrameState)
{
    struct Frame { std::vector<int> pressed, down; bool buttonPressed, buttonReleased; std::string events; };
    Frame frames[] = {
        {{KEY_LEFT_CONTROL}, {KEY_LEFT_CONTROL}, false, false, "down ctrl"},
        {{KEY_F12, KEY_TAB}, {KEY_TAB}, true, false, "down F12 +ctrl, down tab +ctrl, up ctrl, up F12, press left"},
        {{}, {KEY_TAB}, false, false, ""},
        {{}, {}, false, true, "up tab, release left"},
    };
    rec.reset();
    for (const Frame &f : frames) {
        rec.keysPressed = f.pressed;
        rec.keysQueued = 0;
        rec.keysDown = f.down;
        rec.buttonPressed = f.buttonPressed;
        rec.buttonReleased = f.buttonReleased;
        rec.mouse = {12, 34};
        InputEvent events[MaxInputEvents];
        int count = InputFromFrameState(events, MaxInputEvents);
        for (int n = 0; n < count; n++) EXPECT_EQ(events[n].position.y, 34);
        ReadInputEvents(events, count);
        EXPECT_EQ(Described(FrameInputEvents()), f.events);
    }
    rec.reset();
    GiveInput();
}

}  // namespace
