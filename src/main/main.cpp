// ondalux: the double-slit experiment in a resizable window, with three sliders for the
// wavelength, the slit distance and the angle of incidence.
// SPDX-License-Identifier: Zlib
#include "command_line.h"
#include "frame.h"
#include "messages.h"

static SliderValues values = {50, 75, 90};

static const ProgramInfo Program = {"ondalux",
                                   Translatable("The double-slit experiment in a resizable window, with sliders for the\n"
                                                "wavelength, the slit distance and the angle of incidence.")};

// One frame, as the desktop loop and the browser's animation frames run it.
static void Frame()
{
    BeginViewerFrame();
    DrawOndaluxFrame(&values);
    EndViewerFrame();
}

int main(int argc, char **argv)
{
    UseUsersLanguage();
    int status = ReadCommandLine(argc, argv, Program);
    if (status >= 0) return status;

    const int screenWidth = 1728;
    const int screenHeight = 972;

    if (!OpenViewerWindow(screenWidth, screenHeight, FLAG_WINDOW_RESIZABLE)) return 1;
    RunViewerFrames(Frame);

    return CloseViewerWindow();
}
