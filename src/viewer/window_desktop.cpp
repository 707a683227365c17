// The viewer's window on the desktop: opened with a clear message instead of a crash when
// there is none, placed on small screens, its frames run, and the ways the program ends: a
// close request, a signal, the window destroyed by someone else, or the connection to the
// display lost. window_web.cpp is the same for a web page; platform/platform.h lists what
// differs between the desktops.
// SPDX-License-Identifier: Zlib
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "capture.h"
#include "fast_draw.h"
#include "platform.h"
#include "viewer.h"

// The project's icon on the window, for task bars and window switchers.
static void SetViewerIcon()
{
    Image icon = LoadImageFromMemory(".png", WindowIconPng, (int)WindowIconPngSize);
    if (icon.data == nullptr) return;
    ImageFormat(&icon, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    SetWindowIcon(icon);
    UnloadImage(icon);
}

// Where a window of width x height starts on a screen whose work area is smaller: the
// resizable one is made smaller, keeping its aspect, and centred; the fixed one keeps its size
// and is placed with its bottom, where the control panel is, on the screen.
static void FitIntoWorkArea(bool resizable)
{
    int areaX, areaY, areaWidth, areaHeight, left, right, top, bottom;
    if (!ReadWorkArea(&areaX, &areaY, &areaWidth, &areaHeight)) return;
    ReadFrameExtents((unsigned long)(uintptr_t)GetWindowHandle(), &left, &right, &top, &bottom);
    int width = GetScreenWidth(), height = GetScreenHeight();
    int roomWidth = areaWidth - left - right, roomHeight = areaHeight - top - bottom;
    if (width <= roomWidth && height <= roomHeight) return;

    if (resizable) {
        float scale = std::min((float)roomWidth / (float)width, (float)roomHeight / (float)height);
        int fittedWidth = std::max(1, (int)((float)width * scale)), fittedHeight = std::max(1, (int)((float)height * scale));
        TraceLog(LOG_INFO, "WINDOW: %ix%i does not fit the screen's work area of %ix%i: made %ix%i", width, height,
                 areaWidth, areaHeight, fittedWidth, fittedHeight);
        width = fittedWidth;
        height = fittedHeight;
        SetWindowSize(width, height);
    } else {
        TraceLog(LOG_INFO, "WINDOW: %ix%i does not fit the screen's work area of %ix%i: placed with its control panel "
                           "on the screen", width, height, areaWidth, areaHeight);
    }
    int outerWidth = width + left + right, outerHeight = height + top + bottom;
    int x = outerWidth <= areaWidth ? areaX + (areaWidth - outerWidth) / 2 : areaX;
    int y = outerHeight <= areaHeight ? areaY + (areaHeight - outerHeight) / 2 : areaY + areaHeight - outerHeight;
    SetWindowPosition(x, y);
}

// The connection to the display broke: what can still be saved is, then the program ends.
static void DisplayLost()
{
    FinishCaptures();
    std::fflush(stdout);
    std::fprintf(stderr, "the connection to the display was lost: the window is gone\n");
}

bool OpenViewerWindow(int screenWidth, int screenHeight, unsigned int configFlags)
{
    PrepareProcess();
    DisplayStatus display = CheckDisplay();
    if (display != DisplayReady) {
        SayNoWindow(display);
        return false;
    }
    if (configFlags != 0) SetConfigFlags(configFlags);
    AskForNoDepthBuffer();
    InitWindow(screenWidth, screenHeight, WindowTitle);
    if (!IsWindowReady()) {
        SayNoWindow(DisplayReady);
        CloseWindow();
        CloseDisplayCheck();
        return false;
    }
    WatchWindow((unsigned long)(uintptr_t)GetWindowHandle(), DisplayLost);
    ListenForRefresh();
    FitIntoWorkArea((configFlags & FLAG_WINDOW_RESIZABLE) != 0);
    SetViewerIcon();
    NameViewerWindow(GetWindowHandle());
    return true;
}

bool ViewerShouldClose() { return WindowShouldClose() || EndSignal() != 0 || WindowDestroyed(); }

constexpr int FramesPerSecond = 60;
static double frameSeconds = 0;  // how long a frame takes at least; 0 until the frames run

// 60 frames a second, until the program should end.
void RunViewerFrames(void (*frame)())
{
    SetTargetFPS(FramesPerSecond);
    frameSeconds = 1.0 / FramesPerSecond;
    while (!ViewerShouldClose()) frame();
}

// Besides what the display says, a window restored from minimised, focused or left, or moved
// (to another screen, say) is drawn again: where a window system keeps no contents of its own
// for those, the picture is back within a frame.
static bool WindowStateChanged()
{
    static bool minimised = false, focused = false;
    static Vector2 position = {0, 0};
    Vector2 now = GetWindowPosition();
    bool changed = IsWindowMinimized() != minimised || IsWindowFocused() != focused || now.x != position.x ||
                   now.y != position.y;
    minimised = IsWindowMinimized();
    focused = IsWindowFocused();
    position = now;
    return changed;
}

bool ViewerWindowLost()
{
    bool display = WindowContentsLost(), refresh = RefreshAsked();
    return WindowStateChanged() || display || refresh;
}

// raylib's own wait between frames (EndDrawing) spins for the last part of it: an idle frame
// sleeps all of it. Frames run otherwise (a benchmark's) are not paced.
void IdleViewerFrame(double frameStart)
{
    double left = frameStart + frameSeconds - GetTime();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    PollInputEvents();
}

int CloseViewerWindow()
{
    FinishCaptures();  // a recording under way is finished, not lost
    UnloadFastDraw();
    CloseWindow();
    CloseDisplayCheck();
    return EndSignal() != 0 ? 128 + EndSignal() : 0;
}
