// The viewer's window: opened with a clear message instead of a crash when there is none,
// the frame loop's way to the screen, and the GIF recording on Left Control + F12.
#include <cstdio>
#include <cstdlib>

#include "canvas.h"
#include "fast_draw.h"
#include "platform.h"
#include "screen_recording.h"
#include "viewer.h"

bool OpenViewerWindow(int screenWidth, int screenHeight, unsigned int configFlags)
{
    if (!PlatformCanOpenWindow()) return false;
    PlatformInitWindow(screenWidth, screenHeight, WindowTitle, configFlags);
    if (!IsWindowReady()) {
        std::fprintf(stderr, "cannot open a window: the window or its OpenGL context could not be created\n");
        CloseWindow();
        return false;
    }
    PlatformWindowOpened();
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
