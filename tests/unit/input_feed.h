// The frame's input for the unit tests, as the platform hands it over (frame_input.h): the
// events of one frame, in order.
// SPDX-License-Identifier: Zlib
#pragma once

#include <vector>

#include "frame_input.h"

inline InputEvent KeyDown(int key) { return InputEvent{InputKind::KeyDown, key, {0, 0}, 0}; }
inline InputEvent KeyUp(int key) { return InputEvent{InputKind::KeyUp, key, {0, 0}, 0}; }
inline InputEvent ButtonDown(float x, float y) { return InputEvent{InputKind::ButtonDown, MOUSE_BUTTON_LEFT, {x, y}, 0}; }
inline InputEvent ButtonUp(float x, float y) { return InputEvent{InputKind::ButtonUp, MOUSE_BUTTON_LEFT, {x, y}, 0}; }

// Makes events the frame's input; none for a frame without any.
inline void GiveInput(std::vector<InputEvent> events = {}) { ReadInputEvents(events.data(), (int)events.size()); }
