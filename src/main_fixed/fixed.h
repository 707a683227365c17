// The fixed-window program: its panel layout, its own interference dots and its frame.
// SPDX-License-Identifier: Zlib
#pragma once

#include "raylib.h"
#include "viewer.h"

// Dots where crests of both slits meet, shifted right by x, counted and sized from breite.
void DrawInterferencePoints(int x, int breite, int hoehe, Color color);

// The panel layout, computed once from the initial window size.
PanelLayout LayoutFixedPanel(int screenWidth, int screenHeight);

// What one frame draws between the viewer's begin and end of a frame (or BeginDrawing and
// EndDrawing); the layout stays as start-up made it.
void DrawFixedFrame(PanelLayout *layout, SliderValues *values);
