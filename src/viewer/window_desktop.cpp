// The viewer's window on the desktop: opened with a clear message instead of a crash when
// there is none, fitted to the monitor it opens on (window_fit.h) and named before it is
// shown, its frames run, and the ways the program ends: a
// close request, a signal, the window destroyed by someone else, or the connection to the
// display lost. window_web.cpp is the same for a web page; platform/platform.h lists what
// differs between the desktops.
// SPDX-License-Identifier: Zlib
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "capture.h"
#include "capture_writer.h"
#include "fast_draw.h"
#include "frame_input.h"
#include "log_lines.h"
#include "messages.h"
#include "picture_show.h"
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

// How long the files read back may take at an ending that has a bound: a signal's (about
// 1.5 s in all, the log's last lines and the window's close included), the display's loss.
constexpr double SignalBoundSeconds = 1.0;
constexpr double DisplayLostBoundSeconds = 1.0;
// After Escape or the close button, the files are written however long that takes; after
// this long, standard error says what is still being written.
constexpr double SayWritingAfterSeconds = 2.0;

// Ends the captures from what the writer holds, without the frames, within seconds; what is
// not finished by then is named in the log and left.
static void FinishCapturesWithin(double seconds)
{
    StopCaptures(CaptureClock());
    if (!WaitForCaptures(seconds)) LeaveUnfinishedCaptures();
}

// The connection to the display broke: what can still be saved is, then the program ends. No
// pipe that nobody reads holds it: the log and the line on standard error get a bounded wait.
static void DisplayLost()
{
    FinishCapturesWithin(DisplayLostBoundSeconds);
    FlushLog(300);  // the log's last lines, the recording's among them: the program ends at once
    SayOnStandardError(Translated("the connection to the display was lost: the window is gone\n"), 300);
}

// A signal came and the program did not end within a second: the files under way are finished
// from what the writer holds, within the seconds left.
static void SaveCapturesWithoutDisplay(double seconds) { FinishCapturesWithin(seconds); }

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
    PrepareFrameWait();
    WakeFramesOnCaptureNews(WakeFrames);
    ListenForRefresh();
    KeepWindowOnDesktop();
    // Escape ends the program as a press among the frame's events (ViewerShouldClose), not as
    // raylib's exit key, which a key held down since before the start would press too.
    SetExitKey(KEY_NULL);
    ListenForInput(FittedMouseScale());
    if (OwnsGifRecording() && ControlF12Taken())
        TraceLog(LOG_WARNING, "%s",
                 Translated("KEYS: Left Control + F12 is a shortcut of another program on this desktop: "
                            "Left Control + Shift + F12 starts and stops the GIF recording"));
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
    // Keys pressed in the last frame's input, F12 just before Escape say, still count; that
    // frame neither sleeps nor waits.
    frameSeconds = 0;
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
// sleeps all of it, then waits on for input or its deadline, so that a still picture wakes the
// program only for what may change it. Frames run otherwise (a benchmark's) neither sleep nor
// wait.
void IdleViewerFrame(double frameStart, double restUntil)
{
    if (frameSeconds > 0) {
        double left = frameStart + frameSeconds - GetTime();
        if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        WaitForFrameCause(restUntil - CaptureClock());
    }
    PollInputEvents();
}

// With the window gone, the files read back are written: within the bound once an ending
// signal came (what is not finished then is named in the log, and the program ends at once),
// else however long that takes, saying on standard error what it still writes once that takes
// long.
static void FinishCapturesAfterWindow()
{
    double sayAt = CaptureClock() + SayWritingAfterSeconds;
    while (EndSignal() == 0) {
        if (WaitForCaptures(0.1)) return;
        if (CaptureClock() < sayAt) continue;
        sayAt = HUGE_VAL;
        std::string text = Formatted(Translated("still writing %s; the program ends once that is saved\n"),
                                     CapturesInWriting().c_str());
        SayOnStandardError(text.c_str(), 300);
    }
    if (WaitForCaptures(SignalBoundSeconds)) return;
    LeaveUnfinishedCaptures();
    FlushLog(300);
    std::_Exit(128 + EndSignal());  // the writer may be held in a write: no tidy end
}

int CloseViewerWindow()
{
    EndCaptureFrames();  // a recording under way is finished, not lost
    UnloadFastDraw();
    UnloadPictureShow();
    CloseWindow();
    CloseDisplayCheck();
    FinishCapturesAfterWindow();
    return EndSignal() != 0 ? 128 + EndSignal() : 0;
}
