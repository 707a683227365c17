// The viewer's window on the desktop: opened with a clear message instead of a crash when
// there is none, fitted to the monitor it opens on (window_fit.h) and named before it is
// shown, its frames run, and the ways the program ends: a
// close request, a signal, the window destroyed by someone else, or the connection to the
// display lost. window_web.cpp is the same for a web page; platform/platform.h lists what
// differs between the desktops.
// SPDX-License-Identifier: Zlib
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "capture.h"
#include "fast_draw.h"
#include "frame_input.h"
#include "log_lines.h"
#include "platform.h"
#include "screen_recording.h"
#include "viewer.h"
#include "window_fit.h"

// The project's icon on the window, for task bars and window switchers.
static void SetViewerIcon()
{
    Image icon = LoadImageFromMemory(".png", WindowIconPng, (int)WindowIconPngSize);
    if (icon.data == nullptr) return;
    ImageFormat(&icon, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    SetWindowIcon(icon);
    UnloadImage(icon);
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
    // Created hidden at the picture's size, so that the window manager finds the window's
    // class and icon on it when it maps it, and so that its scale, size and place are settled
    // for the monitor it opens on before it is shown.
    SetConfigFlags(configFlags | FLAG_WINDOW_HIDDEN);
    AskForNoDepthBuffer();
    bool resizable = (configFlags & FLAG_WINDOW_RESIZABLE) != 0;
    InitWindow(screenWidth, screenHeight, WindowTitle);
    if (!IsWindowReady()) {
        SayNoWindow(DisplayReady);
        CloseWindow();
        CloseDisplayCheck();
        return false;
    }
    FitWindowToDesktop(screenWidth, screenHeight, resizable);
    ShowNamedWindow(resizable);
    WatchWindow((unsigned long)(uintptr_t)GetWindowHandle(), DisplayLost);
    ListenForRefresh();
    KeepWindowOnDesktop();
    // Escape ends the program as a press among the frame's events (ViewerShouldClose), not as
    // raylib's exit key, which a key held down since before the start would press too.
    SetExitKey(KEY_NULL);
    ListenForInput(FittedMouseScale());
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
