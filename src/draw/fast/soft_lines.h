// One-pixel OpenGL lines drawn into memory with the pixels that Mesa's llvmpipe lights for
// them, so that the fast renderer can draw a frame's lines on the CPU and show the result as
// one picture. Which pixels a line lights is the renderer's own business: the fast renderer
// uses this only after checking it against what this renderer draws (fast_layer.h).
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdint>

#include "box.h"
#include "pixels.h"
#include "raylib.h"

// How a vertex reaches window coordinates: raylib's 2D projection (x and y scaled and moved,
// nothing else) and the viewport over the whole window, which OpenGL counts from the bottom.
struct LineView {
    float m0, m12, m5, m13;      // the projection
    float sx, tx, sy, ty;        // the viewport, rows counted from the top
};

// The view of the window for this matrix, or false when the matrix is not a 2D projection.
bool MakeLineView(Matrix mvp, int width, int height, LineView *view);

// A line made ready to be drawn, whole or in parts: on each row y of `box` it lights one
// run of pixels, from column floor((n0 + step * y) / d) + 1 of its lower side up to the same
// of its upper side, the first column past the run. (A side that bounds nothing lies far
// outside the box.)
struct LineSide {
    int64_t n0, step, d, stepQuotient, stepRemainder;
};
struct PreparedLine {
    Box box;
    LineSide lower, upper;
};

// The line from (x0, y0) to (x1, y1), given in raylib's coordinates; false when it lights
// nothing.
bool PrepareLine(const LineView &view, float x0, float y0, float x1, float y1, PreparedLine *line);

// Sets the pixels inside `clip` that llvmpipe lights for the line to `color`.
void DrawPreparedLine(const PreparedLine &line, Box clip, Pixels to, uint32_t color);

// Both at once.
void SoftLine(const LineView &view, float x0, float y0, float x1, float y1, Box clip, Pixels to, uint32_t color);

// Whether llvmpipe lights the pixel (x, y) for that line: the rule tested at that one pixel,
// the slow way, for the tests of SoftLine.
bool SoftLineLights(const LineView &view, float x0, float y0, float x1, float y1, int x, int y);
