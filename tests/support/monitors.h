// Monitors of a test's choosing on a private X server: RandR 1.5 monitors, as a desktop of
// two screens side by side reports them.
// SPDX-License-Identifier: Zlib
#pragma once

#include <X11/Xlib.h>

#include <vector>

struct Monitor {
    int x, y, width, height;
};

// Replaces the display's one monitor by these. Xvfb has one output, which the monitor named
// by withOutput takes: GTK's programs, xfwm4 among them, count only monitors that show an
// output, where openbox and the programs here count them all.
void SetMonitors(Display *x, const std::vector<Monitor> &monitors, size_t withOutput = 0);
