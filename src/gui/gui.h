// The project's own immediate-mode slider and panel, with raygui's 4.x interface and the
// look of its default (light) style. Both draw through raylib; the slider reads the pointer
// there, and takes the button's presses and releases as the frame's events.
// SPDX-License-Identifier: Zlib
#pragma once

#include "raylib.h"

// The look the next controls start from, as in raygui: STATE_FOCUSED draws a control as the
// mouse over it does (the keyboard's hold shows so); the mouse may still press it.
enum GuiState { STATE_NORMAL = 0, STATE_FOCUSED, STATE_PRESSED };
void GuiSetState(int state);
int GuiGetState(void);

// The left mouse button's presses and releases since the frame before, in the order they
// came, each at the pointer's place then (in the coordinates of GetMousePosition). Given once
// a frame, before the sliders: a press and its release within one frame (a touchpad's tap)
// act as a click held across frames at that place, and a drag that ends within a frame ends
// where the button came up. The sliders take the button from here only.
struct GuiButtonEvent {
    bool down;
    Vector2 position;
};
void GuiSetButtonEvents(const GuiButtonEvent *events, int count);

// Horizontal slider editing *value within [minValue, maxValue]; textLeft is drawn left of
// the bar, textRight right of it. Returns 0.
int GuiSlider(Rectangle bounds, const char *textLeft, const char *textRight, float *value,
              float minValue, float maxValue);

// The room a slider's text takes beside its bar: the text's width and the gap to the bar.
int GuiSliderTextRoom(const char *text);

// Panel with a title bar (when text is not NULL, even if empty) and a body. Returns 0.
int GuiPanel(Rectangle bounds, const char *text);
