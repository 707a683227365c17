// The frame's input events, and what they tell of the keys held and the modifiers.
// SPDX-License-Identifier: Zlib
#include "frame_input.h"

namespace {

const int KeyCount = 512, ButtonCount = 8;  // past raylib's last KEY_* and MOUSE_BUTTON_*

FrameInput frame = {{}, 0};
bool keyDown[KeyCount] = {}, buttonDown[ButtonCount] = {};
bool escape = false;

// Where an event's key or button is kept as down or up; null for a code out of range.
bool *StateOf(const InputEvent &e)
{
    bool key = e.kind == InputKind::KeyDown || e.kind == InputKind::KeyUp;
    int count = key ? KeyCount : ButtonCount;
    if (e.code < 0 || e.code >= count) return nullptr;
    return key ? &keyDown[e.code] : &buttonDown[e.code];
}

int Modifiers()
{
    return (keyDown[KEY_LEFT_SHIFT] || keyDown[KEY_RIGHT_SHIFT] ? ModShift : 0) |
           (keyDown[KEY_LEFT_CONTROL] ? ModLeftControl : 0) | (keyDown[KEY_RIGHT_CONTROL] ? ModRightControl : 0);
}

}  // namespace

void ReadInputEvents(const InputEvent *events, int count)
{
    frame.count = 0;
    for (int i = 0; i < count; i++) {
        InputEvent e = events[i];
        bool *down = StateOf(e);
        if (down == nullptr) continue;
        bool press = e.kind == InputKind::KeyDown || e.kind == InputKind::ButtonDown;
        if (!press && !*down) continue;  // released, never seen pressed
        *down = false;  // the modifiers at the event, its own key left out
        e.modifiers = Modifiers();
        *down = press;
        if (e.kind == InputKind::KeyDown && e.code == KEY_ESCAPE) escape = true;
        if (frame.count < MaxInputEvents) frame.events[frame.count++] = e;
    }
}

const FrameInput &FrameInputEvents() { return frame; }

bool KeyHeld(int key) { return key >= 0 && key < KeyCount && keyDown[key]; }

bool EscapePressed() { return escape; }
