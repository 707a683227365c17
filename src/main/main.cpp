// ondalux: the double-slit experiment in a resizable window, with three sliders for the
// wavelength, the slit distance and the angle of incidence.
#include "frame.h"

int main(void)
{
    const int screenWidth = 1728;
    const int screenHeight = 972;

    if (!OpenViewerWindow(screenWidth, screenHeight, FLAG_WINDOW_RESIZABLE)) return 1;
    SliderValues values = {50, 75, 90};
    SetTargetFPS(60);

    while (!ViewerShouldClose()) {
        BeginViewerFrame();
        DrawOndaluxFrame(&values);
        EndViewerFrame();
    }

    return CloseViewerWindow();
}
