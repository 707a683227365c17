// The window's key and mouse button events one by one, in the order the window layer hears
// them, with the pointer's place at each; a key held down repeating is no new press, so that a
// key already down when the program starts (Escape, say) presses nothing. Where the window
// layer offers no such events, they are made from raylib's per-frame state instead, which
// loses a press released within the same frame.
// SPDX-License-Identifier: Zlib
#pragma once

#include "frame_input.h"

// Starts listening, once the window exists. mouseScale turns the window's coordinates into
// the picture's, as raylib's SetMouseScale does.
void ListenForInput(float mouseScale);

// Moves the events heard since the last call into events (at most max of them, the oldest
// first; any beyond are dropped) and returns how many.
int TakeInputEvents(InputEvent *events, int max);

// The same from raylib's per-frame state (call once a frame, after raylib polled its input):
// the keys pressed in the order of raylib's queue, then the keys released, then the buttons,
// all at the pointer's place at the end of the frame.
int InputFromFrameState(InputEvent *events, int max);
