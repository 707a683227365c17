// A picture made smaller by averaging: every pixel of the smaller picture is the mean of the
// part of the larger one it covers, each larger pixel weighed by how much of it lies inside.
// Plain arithmetic on blue-first pixels, for the fixed window shown on a screen too small for
// it (picture_shrink.h); any two sizes, with the larger at least as large on both axes.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// For one axis, the larger pixels each smaller one covers: first[o] and count[o] name them,
// and weights (count[o] of them from offset[o]) say how much each counts, out of 256 in all.
struct AverageTaps {
    std::vector<int> first, count, offset;
    std::vector<uint32_t> weights;
};

AverageTaps AverageTapsFor(int largeSize, int smallSize);

// Rows [from, to) of the smaller picture. Rows are stride pixels apart and may run upwards:
// large points at the larger picture's top row, small at the smaller one's, and a negative
// stride walks a picture kept bottom row first. The result is opaque.
void AverageRows(const uint32_t *large, ptrdiff_t largeStride, uint32_t *small, ptrdiff_t smallStride,
                 const AverageTaps &across, const AverageTaps &down, int from, int to);

// The whole of a top-row-first picture made smallWidth x smallHeight.
std::vector<uint32_t> AveragePicture(const std::vector<uint32_t> &large, int largeWidth, int largeHeight,
                                     int smallWidth, int smallHeight);
