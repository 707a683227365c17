// The sliders from the keyboard: which slider holds the keyboard, the keys that move the hold
// and change the held slider's value, and what ends the hold (the mouse in the band).
// SPDX-License-Identifier: Zlib
#pragma once

#include "raylib.h"
#include "viewer.h"

// The slider that holds the keyboard: 0 Lambda, 1 D, 2 Winkel; NoSlider when none does.
const int NoSlider = -1;
int KeyboardSlider();

// One key press. Tab and Shift+Tab move the hold to the next or the previous slider (from none
// to the first or the last); past the end it goes round when wrap is true, and otherwise ends.
// Left/Down, Right/Up, Page Down/Page Up, Home and End change the held slider's value (taking
// Lambda when none holds) at the next ApplySliderKeys. Returns false for any other key and
// for a Tab that ended the hold; true for a key it took.
bool PressSliderKey(int key, bool shift, bool wrap);

// Every slider key pressed since the frame before (frame_input.h), and the repeat of a value
// key held down: after half a second, 30 times a second.
void ReadSliderKeys();

// When the value key held down repeats next (GetTime's clock): the frames look again then
// though no input comes. Infinite while none is held.
double NextSliderKeyRepeat();

// Ends the keyboard's hold when the mouse moved within band or its left button was pressed
// there since the frame before.
void WatchMouseForSliderKeys(Rectangle band);

// Gives the keyboard's hold to slider (as a page does when its slider element takes the
// focus), or ends it for NoSlider or a slider that is not there.
void HoldSlider(int slider);

// Ends the keyboard's hold.
void ReleaseSliderKeys();

// The value changes asked for since the frame before, each clamped to its slider's range.
void ApplySliderKeys(SliderValues *values);
