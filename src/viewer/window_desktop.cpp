// The viewer's window on the desktop: opened with a clear message instead of a crash when
// there is none, named before it is shown, magnified on HiDPI desktops, placed on the monitor
// it opens on, its frames run, and the ways the program ends: a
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
#include "capture_marks.h"
#include "fast_draw.h"
#include "frame_input.h"
#include "log_lines.h"
#include "picture_scale.h"
#include "platform.h"
#include "screen_recording.h"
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

// Where the window starts on the monitor it opens on: where it fits, as it is, or centred on
// the monitor's work area when it lies off it (on another monitor, or across two). Where it
// does not fit, the resizable one is made smaller, keeping its aspect, and centred; the fixed
// one keeps its size and is placed with its bottom, where the control panel is, on the
// monitor, the title bar too where there is room, and a notice names the program that fits.
static void FitIntoWorkArea(bool resizable)
{
    int areaX, areaY, areaWidth, areaHeight, left, right, top, bottom;
    if (!ReadWorkArea(&areaX, &areaY, &areaWidth, &areaHeight)) return;
    ReadFrameExtents((unsigned long)(uintptr_t)GetWindowHandle(), &left, &right, &top, &bottom);
    int width = GetScreenWidth(), height = GetScreenHeight();
    int roomWidth = areaWidth - left - right, roomHeight = areaHeight - top - bottom;
    if (width <= roomWidth && height <= roomHeight) {
        int innerX, innerY;
        if (!ReadWindowPlace((unsigned long)(uintptr_t)GetWindowHandle(), &innerX, &innerY)) return;
        int outerX = innerX - left, outerY = innerY - top;
        bool onArea = outerX >= areaX && outerY >= areaY && outerX + width + left + right <= areaX + areaWidth &&
                      outerY + height + top + bottom <= areaY + areaHeight;
        if (onArea) return;
    } else if (resizable) {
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
        ShowCaptureNotice("This screen is too small for the whole window: ondalux fits it");
    }
    int outerWidth = width + left + right, outerHeight = height + top + bottom;
    int x = outerWidth <= areaWidth ? areaX + (areaWidth - outerWidth) / 2 : areaX;
    int y = outerHeight <= areaHeight ? areaY + (areaHeight - outerHeight) / 2 : areaY + areaHeight - outerHeight;
    SetWindowPosition(x, y);
    // The notice where it can be seen: below the rows off the screen, counted in the picture's.
    int scale = PictureScale();
    PlaceCaptureMarksBelow((std::max(0, areaY - (y + top)) + scale - 1) / scale);
}

// The hidden window's icon, names and (for the fixed one) hints set, then the window shown.
static void ShowNamedWindow(bool resizable)
{
    SetViewerIcon();
    NameViewerWindow(GetWindowHandle());
    if (!resizable) AskForFixedSize(GetWindowHandle());
    ShowViewerWindow(GetWindowHandle());
    ClearWindowState(FLAG_WINDOW_HIDDEN);
}

// The desktop's scale as a whole number, at least 1: Xft.dpi / 96, GDK_SCALE over it where
// set, and the program's own ONDALUX_SCALE over both.
static int DesktopScale()
{
    int scale = ReadDesktopDpi() / 96;
    for (const char *name : {"GDK_SCALE", "ONDALUX_SCALE"})
        if (const char *value = std::getenv(name); value != nullptr && *value != '\0') scale = std::atoi(value);
    return std::clamp(scale, 1, 8);
}

// The fixed window keeps its size: at a scale where it would not fit the work area, the largest
// scale at which it does (at least 1), so that the whole picture stays on the screen.
static int FittingScale(int scale, int width, int height)
{
    int areaX, areaY, areaWidth, areaHeight, fitting = scale;
    if (!ReadWorkArea(&areaX, &areaY, &areaWidth, &areaHeight)) return scale;
    while (fitting > 1 && (width * fitting > areaWidth || height * fitting > areaHeight)) fitting--;
    if (fitting != scale)
        TraceLog(LOG_INFO, "WINDOW: desktop scale %i: %ix%i at that scale does not fit the screen's work area of %ix%i: "
                           "scale %i instead", scale, width, height, areaWidth, areaHeight, fitting);
    return fitting;
}

// The connection to the display broke: what can still be saved is, then the program ends.
static void DisplayLost()
{
    FinishCaptures();
    std::fflush(stdout);
    FlushLog(500);  // the log's last lines, the recording's among them: the program ends at once
    std::fprintf(stderr, "the connection to the display was lost: the window is gone\n");
}

// A signal came and the frames do not: the files under way are finished from what they hold.
static void SaveCapturesWithoutDisplay() { FinishCapturesWithoutDisplay(700); }

bool OpenViewerWindow(int screenWidth, int screenHeight, unsigned int configFlags)
{
    PrepareProcess(SaveCapturesWithoutDisplay);
    WriteLogWithoutWaiting();
    DisplayStatus display = CheckDisplay();
    if (display != DisplayReady) {
        SayNoWindow(display);
        return false;
    }
    // Created hidden, so that the window manager finds the window's class and icon on it
    // when it maps it.
    SetConfigFlags(configFlags | FLAG_WINDOW_HIDDEN);
    AskForNoDepthBuffer();
    // On a HiDPI desktop the window is the picture's size times the scale (the resizable one is
    // made smaller below where that does not fit), and the mouse is read at the picture's size.
    bool resizable = (configFlags & FLAG_WINDOW_RESIZABLE) != 0;
    int scale = resizable ? DesktopScale() : FittingScale(DesktopScale(), screenWidth, screenHeight);
    SetPictureScale(scale);
    InitWindow(screenWidth * scale, screenHeight * scale, WindowTitle);
    if (!IsWindowReady()) {
        SayNoWindow(DisplayReady);
        CloseWindow();
        CloseDisplayCheck();
        return false;
    }
    ShowNamedWindow(resizable);
    WatchWindow((unsigned long)(uintptr_t)GetWindowHandle(), DisplayLost);
    ListenForRefresh();
    if (scale > 1) {
        SetMouseScale(1.0f / (float)scale, 1.0f / (float)scale);
        TraceLog(LOG_INFO, "WINDOW: desktop scale %i: the %ix%i picture is shown magnified %i times", scale,
                 screenWidth, screenHeight, scale);
    }
    // Escape ends the program as a press among the frame's events (ViewerShouldClose), not as
    // raylib's exit key, which a key held down since before the start would press too.
    SetExitKey(KEY_NULL);
    ListenForInput(1.0f / (float)scale);
    FitIntoWorkArea(resizable);
    if (OwnsGifRecording() && ControlF12Taken())
        TraceLog(LOG_WARNING, "KEYS: Left Control + F12 is a shortcut of another program on this desktop: "
                              "Left Control + Shift + F12 starts and stops the GIF recording");
    return true;
}

bool ViewerShouldClose() { return WindowShouldClose() || EscapePressed() || EndSignal() != 0 || WindowDestroyed(); }

constexpr int FramesPerSecond = 60;
static double frameSeconds = 0;  // how long a frame takes at least; 0 until the frames run

// 60 frames a second, until the program should end.
void RunViewerFrames(void (*frame)())
{
    SetTargetFPS(FramesPerSecond);
    frameSeconds = 1.0 / FramesPerSecond;
    while (!ViewerShouldClose()) frame();
    // Keys pressed in the last frame's input, F12 just before Escape say, still count.
    if (EndSignal() == 0 && !WindowDestroyed()) frame();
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
