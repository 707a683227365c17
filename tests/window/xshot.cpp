// Saves the window with the given title on $DISPLAY as a PNG file:
//   xshot "<window title>" out.png
// SPDX-License-Identifier: Zlib
#include <cstdio>

#include "xharness.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: xshot TITLE OUT.png\n");
        return 2;
    }
    Display *x = XOpenDisplay(nullptr);
    if (x == nullptr) {
        std::fprintf(stderr, "xshot: no display\n");
        return 1;
    }
    Window w = FindWindowByTitle(x, argv[1], 5000);
    if (w == 0) {
        std::fprintf(stderr, "xshot: no window titled '%s'\n", argv[1]);
        return 1;
    }
    bool ok = WritePng(Capture(x, w), argv[2]);
    XCloseDisplay(x);
    return ok ? 0 : 1;
}
