// The viewer pieces both programs share.
// SPDX-License-Identifier: Zlib
#include "viewer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame_input.h"
#include "gui.h"
#include "scene.h"
#include "slider_keys.h"

// Lays out the control panel from the window's size, runs its three sliders on mouse and keyboard
// input, and turns their float values into the scene's integers. LayoutPanel leaves the sliders' y
// positions at 0; StackSliders fills them in on each DrawSliders. DrawSliders changes the caller's
// values in place and keeps a copy for ShownSliderValues, while the scene gets them only through
// CopySlidersToState.
const char *const WindowTitle = "Ondalux in C - Raylib / Raygui";

PanelLayout LayoutPanel(int screenWidth, int screenHeight)
{
    const float ratioSpacing = 0.08264463f;
    const float ratioHeight = 0.16528925f;
    const float ratioBeginY = 0.3305785f;
    const float ratioDisplayText = 0.3305785f;

    PanelLayout p;
    // Integer division, so the panel grows in steps of 8 pixels of width: 1000 wide gives 125
    // high, sliders 20 high, gaps of 10 and margins of 41.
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

// The sliders' labels, in their order from the top.
static const char *const SliderLabels[3] = {"Lambda", "D", "Winkel"};

// The widest a value text can be: as many characters as its maximum's, every digit the
// widest digit.
static int WidestValueRoom(int slider)
{
    char widest = '0';
    for (char digit = '1'; digit <= '9'; digit++) {
        const char candidate[2] = {digit, '\0'}, best[2] = {widest, '\0'};
        if (GuiSliderTextRoom(candidate) > GuiSliderTextRoom(best)) widest = digit;
    }
    std::string text = TextFormat("%2.2f", SliderMax[slider]);
    // With 8 as the widest digit, Lambda's "85.00" is measured as "88.88".
    for (char &c : text)
        if (c >= '0' && c <= '9') c = widest;
    return GuiSliderTextRoom(text.c_str());
}

int NarrowestUncutWidth()
{
    int room = 0;
    for (int slider = 0; slider < 3; slider++)
        room = std::max({room, GuiSliderTextRoom(SliderLabels[slider]), WidestValueRoom(slider)});
    auto fits = [room](int width) {
        // Height 1 will do, since both margins come from the width alone.
        PanelLayout p = LayoutPanel(width, 1);
        return p.sliderBeginY >= room && p.displayText >= room;
    };
    // The margins never shrink as the width grows, so the first width that fits is the narrowest.
    // A room of 41 needs a panel height of 125, hence width 1000.
    int width = 1;
    while (!fits(width)) width++;
    return width;
}

void PlaceSliders(PanelLayout *layout)
{
    float width = layout->windowBoxBounds.width - (float)layout->displayText - (float)layout->sliderBeginY;
    Rectangle slider = {(float)layout->sliderBeginY, 0, width, (float)layout->sliderHeight};
    layout->boundsLambda = layout->boundsD = layout->boundsWinkel = slider;
}

void StackSliders(PanelLayout *layout)
{
    // In a 1000 x 800 window the panel starts at y 675 and the sliders at 716, 746 and 776.
    layout->boundsLambda.y = layout->windowBoxBounds.y + (float)layout->displayText;
    layout->boundsD.y = (layout->boundsLambda.y + layout->sliderHeight) + layout->sliderSpacing;
    layout->boundsWinkel.y = (layout->boundsD.y + layout->sliderHeight) + layout->sliderSpacing;
}

static SliderValues shown = {0, 0, 0};

// One slider, focused while it holds the keyboard.
static void DrawSlider(int slider, Rectangle bounds, const char *label, float *value)
{
    if (KeyboardSlider() == slider) GuiSetState(STATE_FOCUSED);
    GuiSlider(bounds, label, TextFormat("%2.2f", *value), value, SliderMin[slider], SliderMax[slider]);
    // Reset, or the focused look would carry over to the next control drawn.
    GuiSetState(STATE_NORMAL);
}

// The left button's events of the frame, for the sliders.
static void HandButtonToSliders()
{
    GuiButtonEvent buttons[MaxInputEvents];
    int count = 0;
    const FrameInput &input = FrameInputEvents();
    for (int n = 0; n < input.count; n++) {
        const InputEvent &e = input.events[n];
        bool down = e.kind == InputKind::ButtonDown;
        // Presses and releases stay in order, so a click that begins and ends within one frame
        // still reaches the sliders.
        if ((down || e.kind == InputKind::ButtonUp) && e.code == MOUSE_BUTTON_LEFT)
            buttons[count++] = GuiButtonEvent{down, e.position};
    }
    GuiSetButtonEvents(buttons, count);
}

void DrawSliders(PanelLayout *layout, SliderValues *values)
{
    StackSliders(layout);
    HandButtonToSliders();
    // Runs before the keys are read: the mouse ends the old hold first, and a value key of the
    // same frame then takes Lambda.
    WatchMouseForSliderKeys(layout->windowBoxBounds);
    ReadSliderKeys();
    ApplySliderKeys(values);

    DrawSlider(0, layout->boundsLambda, SliderLabels[0], &values->valueLambda);
    DrawSlider(1, layout->boundsD, SliderLabels[1], &values->valueD);
    DrawSlider(2, layout->boundsWinkel, SliderLabels[2], &values->valueWinkel);
    // Copied after drawing, so that a drag's change is included.
    shown = *values;
}

SliderValues ShownSliderValues() { return shown; }

// A value that is not a number keeps what the scene had.
static int Truncated(float value, int previous)
{
    // Converting NaN to int is undefined in C++, hence the test first.
    return std::isnan(value) ? previous : (int)value;
}

void CopySlidersToState(const SliderValues *values)
{
    state.lambda = Truncated(values->valueLambda, state.lambda);
    if (state.lambda < 10) state.lambda = 10;  // the scene divides by it
    state.gitterD = Truncated(values->valueD, state.gitterD);
    state.winkel = Truncated(values->valueWinkel, state.winkel);
}
