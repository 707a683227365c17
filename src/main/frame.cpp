// The resizable program's frame: everything is laid out and drawn afresh from the window
// size and the slider values.
// SPDX-License-Identifier: Zlib
#include "frame.h"

#include "canvas.h"
#include "scene.h"

void DrawOndaluxFrame(SliderValues *values)
{
    PanelLayout layout = LayoutPanel(GetScreenWidth(), GetScreenHeight());
    CopySlidersToState(values);
    Rectangle whiteRect = {0, 0, (float)(GetScreenWidth() / 3), (float)GetScreenHeight()};

    canvas::ClearBackground(RAYWHITE);
    DrawWavesFromSlits(GetScreenWidth(), GetScreenHeight(), &state);
    DrawInterferencePoints(GetScreenWidth(), GetScreenHeight(), RED);
    canvas::DrawRectangleRec(whiteRect, RAYWHITE);  // hides circles and dots left of the wall
    DrawSinAndWall(GetScreenWidth(), GetScreenHeight(), &state);

    canvas::DrawRectangleRec(layout.windowBoxBounds, RAYWHITE);
    DrawSliders(&layout, values);
}
