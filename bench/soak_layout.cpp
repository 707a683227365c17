// Where ondalux puts its sliders for a window size, from the program's own layout code.
// Kept apart from the soak driver because raylib's names clash with Xlib's.
// SPDX-License-Identifier: Zlib
#include "viewer.h"

void SliderRows(int width, int height, int *left, int *right, int rows[3])
{
    PanelLayout p = LayoutPanel(width, height);
    StackSliders(&p);
    *left = (int)p.boundsLambda.x;
    *right = (int)(p.boundsLambda.x + p.boundsLambda.width);
    const Rectangle bars[3] = {p.boundsLambda, p.boundsD, p.boundsWinkel};
    for (int i = 0; i < 3; i++) rows[i] = (int)(bars[i].y + bars[i].height / 2);
}
