// Monitors of a test's choosing on a private X server: RandR 1.5 monitors, as a desktop of
// two screens side by side reports them.
// SPDX-License-Identifier: Zlib
#pragma once

#include <X11/Xlib.h>

#include <vector>

struct Monitor {
    int x, y, width, height;
};

// Replaces the display's one monitor by these.
void SetMonitors(Display *x, const std::vector<Monitor> &monitors);
