// An RGB picture as the tests read it from a window or a PNG file. Free of X11, so that the
// unit tests (also cross-built for Windows) can use it.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3

    // The pixel at (x, y); (-1, -1, -1) outside.
    Rgb at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1};
        const uint8_t *p = &rgb[((size_t)y * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};
