// The viewer's window: opened with a clear message instead of a crash when there is none,
// the frame loop's way to the screen, and the GIF recording on Left Control + F12.
#include <cstdio>
#include <cstdlib>

#include "canvas.h"
#include "fast_draw.h"
#include "screen_recording.h"
#include "viewer.h"
#include "window_icon.h"

// The project's icon on the window, for task bars and window switchers.
static void SetViewerIcon()
{
    Image icon = LoadImageFromMemory(".png", WindowIconPng, (int)WindowIconPngSize);
    if (icon.data == nullptr) return;
    ImageFormat(&icon, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    SetWindowIcon(icon);
    UnloadImage(icon);
}

bool OpenViewerWindow(int screenWidth, int screenHeight, unsigned int configFlags)
{
    DisplayStatus display = CheckDisplay();
    if (display == DisplayMissing) {
        const char *name = std::getenv("DISPLAY");
        char message[256];
        std::snprintf(message, sizeof message, "cannot open a window: no display reachable (DISPLAY=%s)",
                      name != nullptr ? name : "not set");
        ReportStartProblem(message);
        return false;
    }
    if (display == DisplayWithoutOpenGL) {
        ReportStartProblem("cannot open a window: the display offers no OpenGL (GLX)");
        return false;
    }
    if (configFlags != 0) SetConfigFlags(configFlags);
    InitWindow(screenWidth, screenHeight, WindowTitle);
    if (!IsWindowReady()) {
        ReportStartProblem("cannot open a window: the window or its OpenGL context could not be created");
        CloseWindow();
        return false;
    }
    SetViewerIcon();
    return true;
}

void BeginViewerFrame() { canvas::BeginList(); }

void EndViewerFrame()
{
    DrawListFast(canvas::EndList());
    RecordScreenFrame();
    EndDrawing();
    HandleRecordingKeys();
}

void CloseViewerWindow()
{
    StopScreenRecording();  // a recording under way is finished, not lost
    UnloadFastDraw();
    CloseWindow();
}
