// ondalux-fixed: the double-slit experiment in a fixed 1728 x 972 window, its control
// panel laid out once at start.
// SPDX-License-Identifier: Zlib
#include "command_line.h"
#include "fixed.h"
#include "messages.h"

static SliderValues values = {50, 75, 90};
static PanelLayout layout;

static const ProgramInfo Program = {"ondalux-fixed",
                                   Translatable("The double-slit experiment in a fixed 1728 x 972 window, with sliders for\n"
                                                "the wavelength, the slit distance and the angle of incidence.")};

// One frame, as the desktop loop and the browser's animation frames run it.
static void Frame()
{
    BeginViewerFrame();
    DrawFixedFrame(&layout, &values);
    EndViewerFrame();
}

int main(int argc, char **argv)
{
    UseUsersLanguage();
    int status = ReadCommandLine(argc, argv, Program);
    if (status >= 0) return status;

    const int screenWidth = 1728;
    const int screenHeight = 972;

    if (!OpenViewerWindow(screenWidth, screenHeight, 0)) return 1;  // no flags: not resizable
    layout = LayoutFixedPanel(screenWidth, screenHeight);
    RunViewerFrames(Frame);

    return CloseViewerWindow();
}
