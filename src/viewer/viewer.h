// Pieces both viewer programs share: the slider values, the control panel's layout record,
// the three sliders, the copy of the sliders into the scene, and opening the window.
// SPDX-License-Identifier: Zlib
#pragma once

#include "raylib.h"

// The three slider values, owned by main for the whole run.
struct SliderValues {
    float valueLambda;
    float valueD;
    float valueWinkel;
};

// The sliders' ranges, in their order from the top: Lambda, D, Winkel.
inline constexpr float SliderMin[3] = {10, 0, 0};
inline constexpr float SliderMax[3] = {85, 150, 180};

// Where the control panel and its sliders go. The sliders' y positions are set when the
// sliders are drawn.
struct PanelLayout {
    int windowBoxHeight;
    int sliderHeight;
    int sliderSpacing;
    int displayText;   // gap above the first slider, and room for the value texts
    int sliderBeginY;  // the sliders' left margin, an x despite its name
    Rectangle windowBoxBounds;
    Rectangle boundsLambda;
    Rectangle boundsD;
    Rectangle boundsWinkel;
};

extern const char *const WindowTitle;

// The resizable program's layout for the current window size: everything scales with the width.
PanelLayout LayoutPanel(int screenWidth, int screenHeight);

// The narrowest window whose layout shows the sliders' labels and value texts whole: the
// margins beside the sliders grow with the width, the texts keep their size. Needs the
// window's default font.
int NarrowestUncutWidth();

// Gives the three sliders their x, width and height from the layout's margins.
void PlaceSliders(PanelLayout *layout);

// Stacks the three sliders below the panel's top: sets their y positions.
void StackSliders(PanelLayout *layout);

// Stacks the three sliders and draws them; they may change the values, by the mouse or by the
// keys (slider_keys.h). The slider that holds the keyboard is drawn focused.
void DrawSliders(PanelLayout *layout, SliderValues *values);

// The values the sliders were last drawn with.
SliderValues ShownSliderValues();

// Copies the slider values into the scene state, truncated toward zero.
void CopySlidersToState(const SliderValues *values);

// Prepares the process, then opens the window, fitted to the screen's work area; when no
// window can be had, says why on standard error and returns false.
bool OpenViewerWindow(int screenWidth, int screenHeight, unsigned int configFlags);

// True when the program should end: a close request (the close button or Escape), SIGINT,
// SIGTERM or SIGHUP, or the window destroyed by another client.
bool ViewerShouldClose();

// Runs frame once per shown frame. Desktop: 60 times a second until ViewerShouldClose, then
// once more for the keys of the last input (F12 just before Escape), unless a signal or a
// destroyed window ended it, and returns. Browser: at every animation frame of the page, and never returns.
void RunViewerFrames(void (*frame)());

// Around one frame's drawing: begins the frame and collects what it draws; then handles the
// capture keys and, when the frame would differ from the one on screen (the list drawn, the
// window's size, the capture marks) or the window lost its contents, draws it with the fast
// renderer, hands it to the screenshots and the recording under way, and presents it. A frame
// that would equal the one on screen is not drawn: its captures get the copy of the picture
// kept, and it only collects input and waits for input or its next deadline (IdleViewerFrame).
void BeginViewerFrame();
void EndViewerFrame();

// Makes the input events since the frame before this frame's (frame_input.h), as
// BeginViewerFrame does first; a frame drawn without it calls this itself.
void ReadFrameInput();

// True when the window may have lost what it shows (uncovered, restored, moved to another
// screen), so that the next frame must be drawn even if nothing in it changed.
bool ViewerWindowLost();

// A frame that draws nothing: collects input and, on the desktop under RunViewerFrames, sleeps
// until the frame that began at frameStart (GetTime) has taken its 1/60 s, then waits for
// input, a wake (platform/frame_wait.h) or restUntil (CaptureClock), whichever comes first.
void IdleViewerFrame(double frameStart, double restUntil);

// Finishes the screenshots and the recording under way, gives back what the frames used on
// the GPU and closes the window. Returns the program's exit status: 0, or 128 + the signal
// that ended it (the shell's convention).
int CloseViewerWindow();

