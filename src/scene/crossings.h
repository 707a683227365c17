// Where a crest circle of the upper slit meets one of the lower slit, in closed form.
// Both programs' interference dots are placed from this.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cmath>

// Incidence angle in double precision, and the phase offset of the slit waves it causes,
// reduced modulo lambda but keeping its fraction.
inline double CrossingPhase(int lambda, int gitterD, int winkel)
{
    double phi = 3.141592653589793 * (double)(winkel - 90) / 180.0;
    return std::fmod(std::sin(phi) * (gitterD / 2.0), (double)lambda);
}

// The crests lambda*i1 - s0 around the upper slit and lambda*i2 + s0 around the lower one,
// whose centres are gitterD apart along the wall. When they meet, gives the crossing right
// of the wall: tempY below the upper slit centre, tempX right of the wall.
inline bool CrestCrossing(int lambda, int gitterD, double s0, int i1, int i2, double *tempX, double *tempY)
{
    double tempR1 = (double)(lambda * i1) - s0;
    double tempR2 = (double)(lambda * i2) + s0;
    double D = (double)gitterD;
    if (!(tempR1 + tempR2 > D)) return false;
    if (!(D + tempR2 >= tempR1)) return false;
    if (!(D + tempR1 >= tempR2)) return false;
    if (gitterD == 0) return false;

    double y = (tempR1 * tempR1 - tempR2 * tempR2 + (double)(gitterD * gitterD)) / (D + D);
    double radicand = tempR1 * tempR1 - y * y;
    // Circles touching from inside can round to a hair below zero: no crossing then.
    if (radicand < 0) return false;
    *tempX = std::sqrt(radicand);
    *tempY = y;
    return true;
}
