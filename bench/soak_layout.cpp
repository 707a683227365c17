// Where the programs put their sliders for a window size, from their own layout code.
// Kept apart from the soak driver because raylib's names clash with Xlib's.
// SPDX-License-Identifier: Zlib
#include "fixed.h"
#include "viewer.h"

static void Rows(const PanelLayout &p, int *left, int *right, int rows[3])
{
    *left = (int)p.boundsLambda.x;
    *right = (int)(p.boundsLambda.x + p.boundsLambda.width);
    const Rectangle bars[3] = {p.boundsLambda, p.boundsD, p.boundsWinkel};
    for (int i = 0; i < 3; i++) rows[i] = (int)(bars[i].y + bars[i].height / 2);
}

void SliderRows(int width, int height, int *left, int *right, int rows[3])
{
    PanelLayout p = LayoutPanel(width, height);
    StackSliders(&p);
    Rows(p, left, right, rows);
}

// The same for ondalux-fixed, whose panel is laid out once for its 1728 x 972 window.
void FixedSliderRows(int *left, int *right, int rows[3])
{
    PanelLayout p = LayoutFixedPanel(1728, 972);
    StackSliders(&p);
    Rows(p, left, right, rows);
}
