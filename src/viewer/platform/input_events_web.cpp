// A web page's input events: from raylib's per-frame state. The page hands the slider keys
// over by itself (window_web.cpp), so that a key pressed and released within a frame counts.
// SPDX-License-Identifier: Zlib
#include "input_events.h"

void ListenForInput(float) {}

int TakeInputEvents(InputEvent *events, int max) { return InputFromFrameState(events, max); }
