// The fixed-window program's interference dots: the same crossings as the resizable
// program's, placed with a fixed horizontal offset and sized from the width.
// SPDX-License-Identifier: Zlib
#include "canvas.h"
#include "crossings.h"
#include "fixed.h"
#include "scene.h"

void DrawInterferencePoints(int x, int breite, int hoehe, Color color)
{
    double s0 = CrossingPhase(state.lambda, state.gitterD, state.winkel);
    int nWellen = breite / state.lambda;
    int tempR3 = breite / 80;
    if (tempR3 <= 4) tempR3 = 5;
    int top = (hoehe - state.gitterD) / 2;

    for (int i1 = 0; i1 < nWellen; i1++) {
        for (int i2 = 0; i2 < nWellen; i2++) {
            double tempX, tempY;
            if (!CrestCrossing(state.lambda, state.gitterD, s0, i1, i2, &tempX, &tempY)) continue;
            int circleX = (int)tempX + x - tempR3 / 2 + 480;
            int circleY = (int)tempY - tempR3 / 2 + top + 10;
            canvas::DrawCircle(circleX, circleY, (float)(tempR3 / 2), color);
        }
    }
}
