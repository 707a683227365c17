// One-pixel OpenGL lines drawn into memory with the pixels that Mesa's llvmpipe lights for
// them, so that the fast renderer can draw a frame's lines on the CPU and show the result as
// one picture. Which pixels a line lights is the renderer's own business: the fast renderer
// uses this only after checking it against what this renderer draws (fast_layer.h).
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdint>

#include "box.h"
#include "raylib.h"

// How a vertex reaches window coordinates: raylib's 2D projection (x and y scaled and moved,
// nothing else) and the viewport over the whole window, which OpenGL counts from the bottom.
struct LineView {
    float m0, m12, m5, m13;      // the projection
    float sx, tx, sy, ty;        // the viewport, rows counted from the top
};

// The view of the window for this matrix, or false when the matrix is not a 2D projection.
bool MakeLineView(Matrix mvp, int width, int height, LineView *view);

// Pixels in memory: row by row from the top, `width` to a row.
struct Pixels {
    uint32_t *data;
    int width, height;
};

// Sets the pixels inside `clip` that llvmpipe lights for the line from (x0, y0) to (x1, y1),
// given in raylib's coordinates, to `color`.
void SoftLine(const LineView &view, float x0, float y0, float x1, float y1, Box clip, Pixels to, uint32_t color);
