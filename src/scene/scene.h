// The wave scene: the experiment's parameters and the functions that draw the picture.
// Both programs include this header; every function draws through raylib and keeps
// nothing from one call to the next.
// SPDX-License-Identifier: Zlib
#pragma once

#include "raylib.h"

// The experiment's parameters. The controls write the first three every frame.
struct AppState {
    int lambda;     // wavelength in pixels (10..85)
    int gitterD;    // distance between the slit centres in pixels (0..150)
    int winkel;     // direction of the incoming wave in degrees (0..180, 90 = head-on)
    int amplitude;  // amplitude of the incident sine ray in pixels
};

extern AppState state;

// Crest circles of both slits over a window of the given size.
void DrawWavesFromSlits(int screenWidth, int screenHeight, AppState *state);

// Crest circles of one slit centred on (x, y), radii below breite; hoehe tells the upper
// slit (y at or above hoehe / 2) from the lower one.
void DrawKugelwelle(int x, int y, int breite, int hoehe, AppState *state, Color color);

// Incident wavefronts at the given angle, clipped to the rectangle (0, 0)-(breite, hoehe).
void DrawVerticalLines(int breite, int hoehe, int lambda, int winkel);

// Incident sine ray, the slit wall and the incident wavefronts.
void DrawSinAndWall(int width, int height, AppState *state);

// Dots where crests of the upper and lower slit meet (the resizable program's form).
void DrawInterferencePoints(int breite, int hoehe, Color color);
