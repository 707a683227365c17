// Everything at and left of the wall: the incident wavefronts, the red sine ray that runs
// into the middle of the wall, and the wall with its two slits.
// SPDX-License-Identifier: Zlib
#include <cmath>
#include <memory>
#include <new>

#include "canvas.h"
#include "scene.h"

static const int RectWidth = 5;  // wall thickness
static const int loch = 5;       // half the opening of each slit

void DrawVerticalLines(int breite, int hoehe, int lambda, int winkel)
{
    double dWinkel = (double)(3.1415927f * (float)winkel) / 180.0;

    if (winkel == 90) {
        for (int x = breite; x > 0; x -= lambda) canvas::DrawLine(x, 0, x, hoehe, BLACK);
        return;
    }
    if (winkel == 0 || winkel == 180) {
        for (int y = (hoehe / 2) % lambda; y <= hoehe; y += lambda) canvas::DrawLine(0, y, breite, y, BLACK);
        return;
    }

    // Wavefronts are the lines x*nX + y*nY = d; d runs over the rectangle's corner values
    // in steps of lambda, anchored so that one line passes through (breite, hoehe / 2).
    double nX = std::sin(dWinkel);
    double nY = std::cos(dWinkel);
    double dMin, dMax;
    if (winkel < 90) {
        dMin = 0;
        dMax = breite * nX + hoehe * nY;
    } else {
        dMin = hoehe * nY;
        dMax = breite * nX;
    }
    double d1 = breite * nX + (hoehe / 2.0) * nY;
    double d0 = std::fmod(d1 - dMin, (double)lambda) + dMin;

    for (double d = d0; d < dMax; d += (double)lambda) {
        double schnittX_Achse = d / nY;                     // y at x = 0
        double schnittY_Achse = d / nX;                     // x at y = 0
        double schnittX_breite = (d - breite * nX) / nY;    // y at x = breite
        double schnittY_hoehe = (d - hoehe * nY) / nX;      // x at y = hoehe

        int x0, y0, x1, y1;
        if (schnittY_Achse < 0) { x0 = 0; y0 = (int)schnittX_Achse; }
        else if (schnittY_Achse < breite) { x0 = (int)schnittY_Achse; y0 = 0; }
        else { x0 = breite; y0 = (int)schnittX_breite; }

        if (schnittY_hoehe < 0) { x1 = 0; y1 = (int)schnittX_Achse; }
        else if (schnittY_hoehe < breite) { x1 = (int)schnittY_hoehe; y1 = hoehe; }
        else { x1 = breite; y1 = (int)schnittX_breite; }

        canvas::DrawLine(x0, y0, x1, y1, BLACK);
    }
}

// Number of points of the sine ray: from the wall's centre back against the travel
// direction until it leaves the left third.
static int SineRayLength(int xSpalt, int height, double phi)
{
    if (std::atan(0.5 * height / (double)xSpalt) > std::fabs(phi)) return (int)((double)xSpalt / std::cos(phi));
    return (int)(0.5 * height / std::fabs(std::sin(phi)));
}

static void DrawSineRay(int xSpalt, int height, double phi, const AppState *state)
{
    int lSinus = SineRayLength(xSpalt, height, phi);
    if (lSinus < 2) return;
    std::unique_ptr<Vector2[]> points(new (std::nothrow) Vector2[lSinus]);
    if (!points) return;  // no memory this frame: skip the ray, the rest is still drawn

    double c = std::cos(phi);
    double s = std::sin(phi);
    for (int i = 0; i < lSinus; i++) {
        double x = (double)i;
        double y = (double)state->amplitude *
                   std::sin((double)(i % state->lambda) * 6.2831854820251465 / (double)state->lambda +
                            4.71238911151886);
        points[i].x = (float)((double)xSpalt - (x * c - y * s));
        points[i].y = (float)((double)(height / 2) + (x * s + y * c));
    }
    for (int i = 0; i < lSinus - 1; i++) canvas::DrawLineV(points[i], points[i + 1], RED);
}

void DrawSinAndWall(int width, int height, AppState *state)
{
    int xSpalt = width / 3;
    int ySpalt1 = (height - state->gitterD) / 2;
    int ySpalt2 = (height + state->gitterD) / 2;
    double phi = (double)(3.1415927f * (float)(state->winkel - 90)) / 180.0;

    DrawSineRay(xSpalt, height, phi, state);

    // Heights go to raylib as computed: a zero or negative middle bar draws nothing, so
    // close slits merge into one opening.
    canvas::DrawRectangle(xSpalt - 2, 0, RectWidth, ySpalt1 - loch, BLACK);
    canvas::DrawRectangle(xSpalt - 2, ySpalt1 + loch, RectWidth, ySpalt2 - ySpalt1 - 2 * loch, BLACK);
    canvas::DrawRectangle(xSpalt - 2, ySpalt2 + loch, RectWidth, height - ySpalt2 - loch, BLACK);

    DrawVerticalLines(xSpalt, height, state->lambda, state->winkel);
}
