// One frame of the resizable program: what it draws between the viewer's begin and end of
// a frame (or BeginDrawing and EndDrawing).
// SPDX-License-Identifier: Zlib
#pragma once

#include "viewer.h"

// Lays out the panel for the current window size, copies the sliders into the scene and
// draws the picture and the controls; the sliders may change values for the next frame.
void DrawOndaluxFrame(SliderValues *values);
