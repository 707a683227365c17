// The whole scale the window is shown at on a HiDPI desktop: what the desktop asks for, and
// the largest scale the screen can hold. Worked out from the values alone (window_fit.cpp
// reads them and logs the lines).
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>
#include <vector>

#include "window_place.h"

// The narrowest picture, in the picture's own pixels, that the resizable window's scale may
// leave: below it the labels no longer fit their sliders.
inline constexpr int NarrowestPicture = 960;

// The scale no screen reaches: what is asked beyond it counts as this much.
inline constexpr int LargestAskedScale = 1 << 16;

struct AskedScale {
    int scale;                       // 1 or more
    std::vector<std::string> lines;  // for the log: each value that was no positive number
};

// The first of the program's own ONDALUX_SCALE, GDK_SCALE (as GTK's desktops set it) and
// Xft.dpi / 96 (the X resource a HiDPI desktop sets, 192 at 200 %) that is set and a
// positive number, its whole part, at least 1; 1 where none is. Each value is null when not
// set; one that is set but no positive number (empty, "abc", "0", "-1", "0x2") is named in a
// line and passed over for the next.
AskedScale DesktopScale(const char *ondaluxScale, const char *gdkScale, const char *xftDpi);

// The resizable window: the largest scale up to the one asked at which the picture of
// picture's size at that scale, fitted into room (FitInto), is at least NarrowestPicture wide;
// 1 at the least. *line says why when that is less than the one asked, else is left alone.
int ReadableScale(int scale, Extent picture, Area workArea, Extent room, std::string *line);

// The fixed window keeps its size: the largest scale up to the one asked at which the picture
// at that scale fits into room whole; 1 at the least. *line as for ReadableScale.
int FittingScale(int scale, Extent picture, Area workArea, Extent room, std::string *line);
