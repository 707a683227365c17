// Red dots where crests of the two slits meet (the resizable program's form): together
// they trace the bright interference lines that fan out from between the slits.
// SPDX-License-Identifier: Zlib
#include "canvas.h"
#include "crossings.h"
#include "scene.h"

// Dot radius: smaller dots for short wavelengths, where the crossings crowd together.
static int DotRadius(int lambda)
{
    int tempR3 = 12;
    if (lambda <= 20) tempR3 = 8;
    if (lambda <= 15) tempR3 = 4;
    if (tempR3 <= 4) tempR3 = 5;
    return tempR3;
}

void DrawInterferencePoints(int breite, int hoehe, Color color)
{
    double s0 = CrossingPhase(state.lambda, state.gitterD, state.winkel);
    int nWellen = breite / state.lambda;
    int tempR3 = DotRadius(state.lambda);
    int top = (hoehe - state.gitterD) / 2;

    for (int i1 = 0; i1 < nWellen; i1++) {
        for (int i2 = 0; i2 < nWellen; i2++) {
            double tempX, tempY;
            if (!CrestCrossing(state.lambda, state.gitterD, s0, i1, i2, &tempX, &tempY)) continue;
            int circleX = breite / 3 + (int)tempX;
            int circleY = (int)tempY + top - tempR3 / 2 + 10;
            canvas::DrawCircle(circleX, circleY, (float)tempR3, color);
        }
    }
}
