// The viewer pieces both programs share.
// SPDX-License-Identifier: Zlib
#include "viewer.h"

#include <cmath>

#include "gui.h"
#include "scene.h"

const char *const WindowTitle = "Ondalux in C - Raylib / Raygui";

PanelLayout LayoutPanel(int screenWidth, int screenHeight)
{
    const float ratioSpacing = 0.08264463f;
    const float ratioHeight = 0.16528925f;
    const float ratioBeginY = 0.3305785f;
    const float ratioDisplayText = 0.3305785f;

    PanelLayout p;
    p.windowBoxHeight = screenWidth / 8;
    p.sliderHeight = (int)((float)p.windowBoxHeight * ratioHeight);
    p.sliderSpacing = (int)((float)p.windowBoxHeight * ratioSpacing);
    p.displayText = (int)((float)p.windowBoxHeight * ratioDisplayText);
    p.sliderBeginY = (int)((float)p.windowBoxHeight * ratioBeginY);
    p.windowBoxBounds = Rectangle{0, (float)(screenHeight - p.windowBoxHeight), (float)screenWidth,
                                  (float)p.windowBoxHeight};

    PlaceSliders(&p);
    return p;
}

void PlaceSliders(PanelLayout *layout)
{
    float width = layout->windowBoxBounds.width - (float)layout->displayText - (float)layout->sliderBeginY;
    Rectangle slider = {(float)layout->sliderBeginY, 0, width, (float)layout->sliderHeight};
    layout->boundsLambda = layout->boundsD = layout->boundsWinkel = slider;
}

void StackSliders(PanelLayout *layout)
{
    layout->boundsLambda.y = layout->windowBoxBounds.y + (float)layout->displayText;
    layout->boundsD.y = (layout->boundsLambda.y + layout->sliderHeight) + layout->sliderSpacing;
    layout->boundsWinkel.y = (layout->boundsD.y + layout->sliderHeight) + layout->sliderSpacing;
}

void DrawSliders(PanelLayout *layout, SliderValues *values)
{
    StackSliders(layout);

    GuiSlider(layout->boundsLambda, "Lambda", TextFormat("%2.2f", values->valueLambda), &values->valueLambda, 10, 85);
    GuiSlider(layout->boundsD, "D", TextFormat("%2.2f", values->valueD), &values->valueD, 0, 150);
    GuiSlider(layout->boundsWinkel, "Winkel", TextFormat("%2.2f", values->valueWinkel), &values->valueWinkel, 0, 180);
}

// A value that is not a number keeps what the scene had.
static int Truncated(float value, int previous)
{
    return std::isnan(value) ? previous : (int)value;
}

void CopySlidersToState(const SliderValues *values)
{
    state.lambda = Truncated(values->valueLambda, state.lambda);
    if (state.lambda < 10) state.lambda = 10;  // the scene divides by it
    state.gitterD = Truncated(values->valueD, state.gitterD);
    state.winkel = Truncated(values->valueWinkel, state.winkel);
}
