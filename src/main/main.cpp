// ondalux: the double-slit experiment in a resizable window, with three sliders for the
// wavelength, the slit distance and the angle of incidence.
// SPDX-License-Identifier: Zlib
#include "frame.h"

static SliderValues values = {50, 75, 90};

// One frame, as the desktop loop and the browser's animation frames run it.
static void Frame()
{
    BeginViewerFrame();
    DrawOndaluxFrame(&values);
    EndViewerFrame();
}

int main(void)
{
    const int screenWidth = 1728;
    const int screenHeight = 972;

    if (!OpenViewerWindow(screenWidth, screenHeight, FLAG_WINDOW_RESIZABLE)) return 1;
    RunViewerFrames(Frame);

    return CloseViewerWindow();
}
