// Where the viewer's window opens and how large it is, worked out from the work area of the
// monitor it opens on and the window manager's frame alone (window_fit.cpp reads those and
// acts on the answer).
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

struct Extent {
    int width, height;
};

struct Area {
    int x, y, width, height;
};

// What the window manager's frame adds on each side of the window.
struct FrameExtents {
    int left, right, top, bottom;
};

// What the window's inside may take of the work area: the work area less the frame, at least
// 1 x 1.
Extent Room(Area workArea, FrameExtents frame);

// size itself where it fits into room, else as large as fits keeping its aspect (rounded down,
// at least 1 x 1).
Extent FitInto(Extent size, Extent room);

struct WindowPlan {
    Extent size;       // the window's inside
    int x, y;          // where the frame's top-left corner goes, centring the window on the work area
    bool shrunk;       // the fixed window, its picture shown scaled down to size
    std::string line;  // for the log when the window is not the size asked for, else empty
};

// A window of size (the picture's times the scale) on the work area: as it is where it fits;
// else the resizable one made smaller, keeping its aspect, and the fixed one shown smaller,
// its picture scaled down. Either way wholly on the work area, never at a place left or above it.
WindowPlan PlanWindow(Extent size, bool resizable, Area workArea, FrameExtents frame);
