// Circular waves spreading from the two slits: concentric crest circles, lambda apart.
// SPDX-License-Identifier: Zlib
#include <cmath>

#include "canvas.h"
#include "scene.h"

void DrawKugelwelle(int x, int y, int breite, int hoehe, AppState *state, Color color)
{
    // Incidence angle, with pi in single precision.
    double phi = (double)(3.1415927f * (float)(state->winkel - 90)) / 180.0;

    // Path difference between this slit and the midpoint of both, in whole pixels: the wave
    // reaches one slit earlier than the other, so its crests have grown farther already.
    int a = (int)(std::sin(phi) * (state->gitterD / 2.0));
    int s0 = (y > hoehe / 2) ? a % state->lambda : (-a) % state->lambda;

    for (int i = 0;; i++) {
        int radius = s0 + i * state->lambda;
        if (radius >= breite) break;
        if (radius > 0) canvas::DrawCircleLines(x, y, (float)radius, color);
    }
}

void DrawWavesFromSlits(int screenWidth, int screenHeight, AppState *state)
{
    int xSpalt = screenWidth / 3;
    int ySpalt1 = (screenHeight - state->gitterD) / 2;
    int ySpalt2 = (screenHeight + state->gitterD) / 2;

    // Diagonal of the region right of the wall: far enough to reach every corner.
    int right = screenWidth - xSpalt;
    int sizeFeld = (int)std::sqrt((double)(right * right + screenHeight * screenHeight));

    DrawKugelwelle(xSpalt, ySpalt1, sizeFeld, screenHeight, state, BLACK);
    DrawKugelwelle(xSpalt, ySpalt2, sizeFeld, screenHeight, state, BLACK);
}
