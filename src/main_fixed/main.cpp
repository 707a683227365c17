// ondalux-fixed: the double-slit experiment in a fixed 1728 x 972 window, its control
// panel laid out once at start.
// SPDX-License-Identifier: Zlib
#include "fixed.h"

static SliderValues values = {50, 75, 90};
static PanelLayout layout;

// One frame, as the desktop loop and the browser's animation frames run it.
static void Frame()
{
    BeginViewerFrame();
    DrawFixedFrame(&layout, &values);
    EndViewerFrame();
}

int main(void)
{
    const int screenWidth = 1728;
    const int screenHeight = 972;

    if (!OpenViewerWindow(screenWidth, screenHeight, 0)) return 1;  // no flags: not resizable
    layout = LayoutFixedPanel(screenWidth, screenHeight);
    RunViewerFrames(Frame);

    return CloseViewerWindow();
}
