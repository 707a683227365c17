// raylib's circle outline as its segments: DrawCircleLines is 36 segments between the
// points at every 10 degrees, each point centre + cosf(angle) * radius in single precision
// (mirrored_rules.h, rule 1).
// SPDX-License-Identifier: Zlib
#pragma once

#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "fast_plan.h"
#include "mirrored_rules.h"
#include "raylib.h"

// The segments can be taken one by one only where raylib's points are known to be these.
inline constexpr bool OutlinePointsKnown = RaylibAsRead;

inline float outlineCos[37], outlineSin[37];

inline void OutlineTable()
{
    if (outlineCos[0] == 1) return;
    for (int k = 0; k <= 36; k++) sincosf(DEG2RAD * (float)(10 * k), &outlineSin[k], &outlineCos[k]);
}

// Calls add(x0, y0, x1, y1) for each segment of an outline that can show inside the clip:
// the segment's box grown by 2 pixels against the clip, as Reach and Overlap test items.
template <typename Add> void ForOutlineSegments(const canvas::Item &i, Box clip, Add add)
{
    float x[37], y[37];
    for (int k = 0; k <= 36; k++) {
        x[k] = i.circle.x + outlineCos[k] * i.circle.radius;
        y[k] = i.circle.y + outlineSin[k] * i.circle.radius;
    }
    float left = (float)clip.x0 - 2, right = (float)clip.x1 + 2, top = (float)clip.y0 - 2, bottom = (float)clip.y1 + 2;
    for (int k = 0; k < 36; k++) {
        if (std::max(x[k], x[k + 1]) <= left || std::min(x[k], x[k + 1]) >= right) continue;
        if (std::max(y[k], y[k + 1]) <= top || std::min(y[k], y[k + 1]) >= bottom) continue;
        add(x[k], y[k], x[k + 1], y[k + 1]);
    }
}
