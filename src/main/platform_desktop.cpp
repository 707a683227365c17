// The viewer on a Linux desktop: the X display is checked before raylib opens the window,
// the window carries the project's icon, and frames run at 60 a second until it is closed.
#include <cstdio>
#include <cstdlib>

#include "platform.h"
#include "viewer.h"
#include "window_icon.h"

bool PlatformCanOpenWindow()
{
    DisplayStatus display = CheckDisplay();
    if (display == DisplayMissing) {
        const char *name = std::getenv("DISPLAY");
        std::fprintf(stderr, "cannot open a window: no display reachable (DISPLAY=%s)\n",
                     name != nullptr ? name : "not set");
        return false;
    }
    if (display == DisplayWithoutOpenGL) {
        std::fprintf(stderr, "cannot open a window: the display offers no OpenGL (GLX)\n");
        return false;
    }
    return true;
}

void PlatformInitWindow(int width, int height, const char *title, unsigned int configFlags)
{
    if (configFlags != 0) SetConfigFlags(configFlags);
    InitWindow(width, height, title);
}

// The project's icon on the window, for task bars and window switchers.
void PlatformWindowOpened()
{
    Image icon = LoadImageFromMemory(".png", WindowIconPng, (int)WindowIconPngSize);
    if (icon.data == nullptr) return;
    ImageFormat(&icon, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    SetWindowIcon(icon);
    UnloadImage(icon);
}

void RunFrames(void (*frame)())
{
    SetTargetFPS(60);
    while (!WindowShouldClose()) frame();
}
