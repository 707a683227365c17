// The frame's input: every key and mouse button event since the frame before, in the order
// they came, taken once a frame and handed to everything that takes input (the sliders and
// their keys, the capture keys, the end on Escape). A press released again within one frame
// still counts, as touchpad taps, fast fingers, sticky keys and remote desktops send them;
// each key event carries the modifier keys down at that moment, not at the frame's start or end.
// SPDX-License-Identifier: Zlib
#pragma once

#include "raylib.h"

enum class InputKind { KeyDown, KeyUp, ButtonDown, ButtonUp };

// The modifier keys down at an event, as bits; an event of a modifier key leaves itself out.
enum InputModifier { ModShift = 1, ModLeftControl = 2, ModRightControl = 4 };

struct InputEvent {
    InputKind kind;
    int code;          // raylib's KEY_* or MOUSE_BUTTON_*
    Vector2 position;  // the pointer's, in the picture's coordinates (as GetMousePosition)
    int modifiers;     // InputModifier bits, set by ReadInputEvents
};

// More than any hand gives in a frame.
inline constexpr int MaxInputEvents = 256;

struct FrameInput {
    InputEvent events[MaxInputEvents];
    int count;
};

// Makes the events the platform reported since the frame before (platform/input_events.h:
// no repeats of a key held down) this frame's, each with its modifiers. A release of a key or
// button that was never seen pressed (held since before the start) is left out. Call once a
// frame, before the input is read.
void ReadInputEvents(const InputEvent *events, int count);

// The events ReadInputEvents took.
const FrameInput &FrameInputEvents();

// True while the key is down, as the events so far tell.
bool KeyHeld(int key);

// True once Escape was pressed: the desktop programs end on it.
bool EscapePressed();
