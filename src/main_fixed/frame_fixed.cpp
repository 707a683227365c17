// The fixed-window program's layout and frame. The scene follows the real window size,
// read every frame, up to start-up's size; the panel stays where start-up put it.
// SPDX-License-Identifier: Zlib
#include "fixed.h"

#include <algorithm>

#include "canvas.h"
#include "gui.h"
#include "picture_scale.h"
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

// The scene follows a window made smaller, but no further than start-up's size: should a
// window manager stretch the window anyway (a fullscreen request under xfwm4 or kwin), the
// picture stays at the top left, the rest of the window background.
void DrawFixedFrame(PanelLayout *layout, SliderValues *values)
{
    CopySlidersToState(values);
    int screenWidth = std::min(PictureWidth(), (int)layout->windowBoxBounds.width);
    int screenHeight = std::min(PictureHeight(), (int)(layout->windowBoxBounds.y + layout->windowBoxBounds.height));
    Rectangle whiteRect = {0, 0, (float)(screenWidth / 3), (float)screenHeight};

    canvas::ClearBackground(RAYWHITE);
    DrawWavesFromSlits(screenWidth, screenHeight, &state);
    DrawInterferencePoints(100, screenWidth - 200, screenHeight, RED);
    canvas::DrawRectangleRec(whiteRect, RAYWHITE);  // hides circles and dots left of the wall
    DrawSinAndWall(screenWidth, screenHeight, &state);
    if (PictureWidth() > screenWidth)
        canvas::DrawRectangleRec({(float)screenWidth, 0, (float)(PictureWidth() - screenWidth), (float)PictureHeight()},
                                 RAYWHITE);
    if (PictureHeight() > screenHeight)
        canvas::DrawRectangleRec({0, (float)screenHeight, (float)screenWidth, (float)(PictureHeight() - screenHeight)},
                                 RAYWHITE);

    GuiPanel(layout->windowBoxBounds, "");
    DrawSliders(layout, values);
}
