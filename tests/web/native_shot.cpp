// The native picture the browser tests compare the web pages against: runs a program on a
// private Xvfb display, drags its sliders with real XTest events, waits for the picture to
// settle and saves the window as a PNG file.
//   native_shot PROGRAM OUT.png [FROM_X FROM_Y TO_X TO_Y]...
// SPDX-License-Identifier: Zlib
#include <cstdio>
#include <cstdlib>
#include <string>

#include "xharness.h"

static const char *const Title = "Ondalux in C - Raylib / Raygui";

// Waits until two pictures taken a few frames apart are the same.
static Picture Settled(Display *x, Window w)
{
    Picture last = Capture(x, w);
    for (int waited = 0; waited < 5000; waited += 150) {
        SleepMs(150);
        Picture now = Capture(x, w);
        if (now.width == last.width && now.height == last.height && now.rgb == last.rgb) break;
        last = now;
    }
    return last;
}

int main(int argc, char **argv)
{
    if (argc < 3 || (argc - 3) % 4 != 0) {
        std::fprintf(stderr, "usage: native_shot PROGRAM OUT.png [FROM_X FROM_Y TO_X TO_Y]...\n");
        return 2;
    }
    VirtualDisplay display;
    RunningProgram program;
    std::string error;
    if (!display.start(1920, 1200, &error)) {
        std::fprintf(stderr, "native_shot: %s\n", error.c_str());
        return 1;
    }
    if (!program.start(argv[1], display.name)) return 1;
    Window w = FindWindowByTitle(display.x, Title, 10000);
    if (w == 0) {
        std::fprintf(stderr, "native_shot: no window; output:\n%s", program.log().c_str());
        return 1;
    }
    Settled(display.x, w);
    for (int i = 3; i < argc; i += 4) {
        Drag(display.x, w, std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3]));
    }
    return WritePng(Settled(display.x, w), argv[2]) ? 0 : 1;
}
