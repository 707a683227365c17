// The desktop's window fitted to the monitor it opens on (window_desktop.cpp opens it): the
// scale, the size and the place chosen by desktop_scale.h and window_place.h from what the
// platform's seams read, set while the window is hidden, and checked once it is shown.
// SPDX-License-Identifier: Zlib
#pragma once

// The hidden window, opened at the picture's size: its scale (or its picture shrunk), size,
// place and the mouse's scale set for the monitor under the pointer, and the reasons logged.
void FitWindowToDesktop(int pictureWidth, int pictureHeight, bool resizable);

// What the window's mouse coordinates are multiplied by to give the picture's (across; a
// shrunk picture keeps its aspect to within a pixel).
float FittedMouseScale();

// The shown window: where the window manager's frame turned out other than it said, the
// window fitted again; where the window manager put it off the work area, moved onto it.
void KeepWindowOnDesktop();
