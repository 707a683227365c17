// One frame of the resizable program, up to (not including) EndDrawing.
// SPDX-License-Identifier: Zlib
#pragma once

#include "viewer.h"

// Lays out the panel for the current window size, copies the sliders into the scene and
// draws the picture and the controls; the sliders may change values for the next frame.
void DrawOndaluxFrame(SliderValues *values);
