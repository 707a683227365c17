// Boxes of whole pixels, the fast renderer's unit for what an item can reach and where it
// may draw.
// SPDX-License-Identifier: Zlib
#pragma once

#include <algorithm>

// Columns x0 .. x1 - 1 and rows y0 .. y1 - 1.
struct Box {
    int x0, y0, x1, y1;
};

inline const Box NoBox = {0, 0, 0, 0};

inline bool IsEmpty(Box b) { return b.x0 >= b.x1 || b.y0 >= b.y1; }
inline bool Overlap(Box a, Box b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
inline bool SameBox(Box a, Box b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }

inline Box Intersect(Box a, Box b)
{
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The smallest box around both; an empty box adds nothing.
inline Box Union(Box a, Box b)
{
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
