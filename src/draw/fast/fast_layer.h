// The first items of a frame drawn on the CPU into a picture of the window, made and copied
// onto the frame's framebuffer strip by strip (strip_copy.h): the clear, and after it lines,
// circle outlines, stamped dots and rectangles on whole pixels, up to the first item of
// another kind. On Mesa's llvmpipe this is far cheaper than rasterising thousands of
// one-pixel lines in 4 x 4 blocks; the pixels are the same because soft_lines.h lights the
// pixels llvmpipe lights, which is checked against the renderer itself (at the sizes
// size_verdicts.h names) before the picture is used.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>
#include <vector>

#include "canvas.h"
#include "fast_plan.h"

// How many of the list's first items the picture draws; 0 when it is not used (another
// renderer, the check failed, or too little to draw). Call inside the frame, before anything
// else is drawn: the check draws into the back buffer, which the picture then covers.
size_t LayerItems(const canvas::List &list, const std::vector<ItemPlan> &plans, int width, int height);
// Draws those items, given their plans: the picture is made and copied over the whole
// framebuffer, strip by strip.
void DrawLayer(const canvas::List &list, const std::vector<ItemPlan> &plans, int width, int height);

// Whether the last frame's first items were drawn as the picture.
bool LayerDrawnLastFrame();

void UnloadLayer();
