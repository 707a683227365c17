// Pixels in memory, blue first as llvmpipe keeps its window: a part of a picture, made on the
// CPU and then uploaded.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "box.h"

// The pixels of `held`, the one at (held.x0, held.y0) first, `stride` pixels from one row to
// the next (negative where the rows lie bottom first). Nothing outside `held` is written.
struct Pixels {
    uint32_t *first;
    ptrdiff_t stride;
    Box held;
};

// A whole picture of width x height, row by row from the top.
inline Pixels TopFirst(uint32_t *data, int width, int height) { return {data, width, Box{0, 0, width, height}}; }

inline uint32_t *PixelAt(const Pixels &p, int x, int y)
{
    return p.first + (ptrdiff_t)(y - p.held.y0) * p.stride + (x - p.held.x0);
}

// n pixels from p on set to texel, four at a time: the compilers' vectors, as no loop of
// single pixels is made wide without -O3.
inline void FillRun(uint32_t *p, ptrdiff_t n, uint32_t texel)
{
    typedef uint32_t Four __attribute__((vector_size(16)));
    const Four four = {texel, texel, texel, texel};
    for (; n >= 4; n -= 4, p += 4) std::memcpy(p, &four, sizeof four);
    for (; n > 0; n--) *p++ = texel;
}
