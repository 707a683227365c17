// ondalux-fixed: the double-slit experiment in a fixed 1728 x 972 window, its control
// panel laid out once at start.
#include "fixed.h"

int main(void)
{
    const int screenWidth = 1728;
    const int screenHeight = 972;

    if (!OpenViewerWindow(screenWidth, screenHeight, 0)) return 1;  // no flags: not resizable
    SliderValues values = {50, 75, 90};
    PanelLayout layout = LayoutFixedPanel(screenWidth, screenHeight);
    SetTargetFPS(60);

    while (!ViewerShouldClose()) {
        BeginViewerFrame();
        DrawFixedFrame(&layout, &values);
        EndViewerFrame();
    }

    return CloseViewerWindow();
}
