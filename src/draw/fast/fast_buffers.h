// The fast renderer's own vertex buffers, in place of raylib's batch for the shapes that come
// by the thousand (circle outline segments and stamp quads): a frame's vertices are collected
// first, uploaded in one go, and drawn in runs of one colour with glDrawArrays. A vertex
// carries only its position (and a stamp's texture coordinates); the colour is the draw's.
// What of raylib's batch this repeats: mirrored_rules.h, rule 3.
// SPDX-License-Identifier: Zlib
#pragma once

#include "raylib.h"

// Loads the shaders and buffers on the first call; false where they cannot be had (no
// OpenGL 3.3), and then the shapes go through raylib's batch.
bool HaveOwnBuffers();

// Where the vertices added so far end. Shapes with every vertex inside the window and those
// with one outside it are kept apart: Mesa's vertex stage sends a whole batch of vertices
// through its slower clipping path when one of them lies outside.
// Point sprites (added only where they lie inside the window) are counted apart.
struct OwnMark {
    int inside = 0, outside = 0, points = 0;
};
bool operator==(OwnMark a, OwnMark b);

// Forgets the vertices of the frame before; the window's size tells inside from outside.
void BeginOwnVertices(int width, int height);
OwnMark OwnLinesEnd();
OwnMark OwnQuadsEnd();
// A line segment, as raylib's RL_LINES takes it.
void AddOwnLine(float x0, float y0, float x1, float y1);
// A quad of a stamp, as raylib's RL_QUADS takes it: corners (x0, y0), (x0, y1), (x1, y1),
// (x1, y0) with texture coordinates (u0, v0) .. (u1, v1); six vertices.
void AddOwnQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1);
// A square point sprite of a stamp, centred on (x, y); drawn with the sprite of its draw.
void AddOwnPoint(float x, float y);
// The largest side of a point this OpenGL draws (0 when it draws none).
float OwnPointSideLimit();
// A point's side in pixels, and the part of the texture across it: from (u0, v0) at its
// top left, du to the right and dv up the texture for its whole side.
struct OwnSprite {
    float side, u0, v0, du, dv;
};

// The matrix the own shaders get: raylib's batch's, modelview times projection.
Matrix OwnMvp();

// Hands this frame's vertices to OpenGL; call before the first draw below.
void UploadOwnVertices();

// Draws the shapes added between two marks in one colour, with the blending and scissor set:
// first those inside the window, then the others, then the points (with the sprite given).
// Shapes of one opaque colour drawn without blending give the same pixels in any order.
void DrawOwnLines(OwnMark from, OwnMark to, Color color);
void DrawOwnQuads(OwnMark from, OwnMark to, unsigned int texture, Color color, OwnSprite sprite);

void UnloadOwnBuffers();
