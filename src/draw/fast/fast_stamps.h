// Filled circles for the fast renderer, as stamps. Each circle here is opaque and has a
// whole-pixel centre, and its stamp covers the same pixels as raylib's DrawCircle would,
// wherever it lies.
// SPDX-License-Identifier: Zlib
#pragma once

#include <vector>

#include "canvas.h"
#include "fast_buffers.h"
#include "fast_plan.h"

// One filled circle of a radius, drawn by raylib into a small texture: its centre on a
// texel corner, half texels from the texture's left and top edge.
struct Stamp {
    float radius;
    bool exact;  // false: circles of this radius are drawn one by one
    int half, size;
    Box lit;     // the box of the pixels the circle covers, relative to its centre
    RenderTexture2D target;
    unsigned int frame;  // the frame it was last drawn in
    // For each row of lit, from its top: the columns x0 .. x1 - 1 the circle covers there
    // (one run, the circle being convex), relative to its centre.
    std::vector<Box> rows;
};

// Draws this frame's stamp for circles of this radius. Call before the frame's scissors.
void PrepareStamp(float radius, unsigned int frame);
// The stamp prepared for this radius, or null when such circles must be drawn one by one.
const Stamp *ReadyStamp(float radius);
// The stamp's pixels for this radius (its rows), drawn or not; null as above.
const Stamp *MeasuredStamp(float radius);

// A circle as one square point sprite of its stamp where the point lies inside the box given
// (its scissor, a pixel inside the window) and this OpenGL draws points that large, else as
// one quad of it; added to the own vertex buffers (fast_buffers.h).
void StampDot(const canvas::Item &circle, const Stamp &s, Box within);
// The point sprite of a stamp's dots.
OwnSprite StampSprite(const Stamp &s);

// Gives back the stamps' textures.
void UnloadStamps();
