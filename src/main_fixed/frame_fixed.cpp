// The fixed-window program's layout and frame. The scene follows the real window size,
// read every frame; the panel stays where start-up put it.
// SPDX-License-Identifier: Zlib
#include "fixed.h"

#include "canvas.h"
#include "gui.h"
#include "scene.h"

PanelLayout LayoutFixedPanel(int screenWidth, int screenHeight)
{
    PanelLayout p;
    p.windowBoxHeight = screenHeight / 8;
    p.sliderHeight = screenHeight / 50;
    p.sliderSpacing = screenHeight / 100;
    p.sliderBeginY = screenHeight / 20;
    p.displayText = screenHeight / 25;
    p.windowBoxBounds = Rectangle{0, (float)(screenHeight - p.windowBoxHeight), (float)screenWidth,
                                  (float)p.windowBoxHeight};
    PlaceSliders(&p);
    return p;
}

void DrawFixedFrame(PanelLayout *layout, SliderValues *values)
{
    CopySlidersToState(values);
    int screenWidth = GetScreenWidth();
    int screenHeight = GetScreenHeight();
    Rectangle whiteRect = {0, 0, (float)(screenWidth / 3), (float)screenHeight};

    canvas::ClearBackground(RAYWHITE);
    DrawWavesFromSlits(screenWidth, screenHeight, &state);
    DrawInterferencePoints(100, screenWidth - 200, screenHeight, RED);
    canvas::DrawRectangleRec(whiteRect, RAYWHITE);  // hides circles and dots left of the wall
    DrawSinAndWall(screenWidth, screenHeight, &state);

    GuiPanel(layout->windowBoxBounds, "");
    DrawSliders(layout, values);
}
