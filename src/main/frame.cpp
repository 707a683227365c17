// The resizable program's frame: everything is laid out and drawn afresh from the picture's
// size (the window's, divided by its magnification) and the slider values.
// SPDX-License-Identifier: Zlib
#include "frame.h"

#include "canvas.h"
#include "picture_scale.h"
#include "scene.h"

void DrawOndaluxFrame(SliderValues *values)
{
    PanelLayout layout = LayoutPanel(PictureWidth(), PictureHeight());
    CopySlidersToState(values);
    Rectangle whiteRect = {0, 0, (float)(PictureWidth() / 3), (float)PictureHeight()};

    canvas::ClearBackground(RAYWHITE);
    DrawWavesFromSlits(PictureWidth(), PictureHeight(), &state);
    DrawInterferencePoints(PictureWidth(), PictureHeight(), RED);
    canvas::DrawRectangleRec(whiteRect, RAYWHITE);  // hides circles and dots left of the wall
    DrawSinAndWall(PictureWidth(), PictureHeight(), &state);

    canvas::DrawRectangleRec(layout.windowBoxBounds, RAYWHITE);
    DrawSliders(&layout, values);
}
