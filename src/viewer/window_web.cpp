// The viewer as a web page. The canvas is there from the start; the browser calls the frame at
// each of its animation frames (a loop of our own would never give the page back); the page
// sizes the resizable canvas to the area below its buttons; the buttons start a screenshot or
// the recording as F12 and Left Control + F12 do. A page cannot close itself: nothing ends the
// frames, and Escape does nothing.
// SPDX-License-Identifier: Zlib
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "capture.h"
#include "fast_draw.h"
#include "screen_recording.h"
#include "screenshot.h"
#include "viewer.h"

// The page's side (src/web/library.js): the recording button's label.
extern "C" void OndaluxRecordingChanged(int active);

// raylib sizes a resizable canvas to the whole browser window, at start and whenever that
// changes, and emscripten's GLFW asks for full screen instead (which needs a user gesture, so
// fails with an error) when that is the screen's size, as in a browser in full screen or kiosk
// mode. So the canvas is opened without the flag, raylib's resize handler is taken off, the
// flag is set again, and the page sizes the canvas itself (FitCanvasToArea).
bool OpenViewerWindow(int screenWidth, int screenHeight, unsigned int configFlags)
{
    SetConfigFlags(configFlags & ~FLAG_WINDOW_RESIZABLE);
    InitWindow(screenWidth, screenHeight, WindowTitle);
    if (!IsWindowReady()) return false;
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 1, nullptr);
    if (configFlags & FLAG_WINDOW_RESIZABLE) SetWindowState(FLAG_WINDOW_RESIZABLE);
    SetExitKey(KEY_NULL);
    return true;
}

bool ViewerShouldClose() { return false; }

int CloseViewerWindow()
{
    FinishCaptures();
    UnloadFastDraw();
    CloseWindow();
    return 0;
}

namespace {

void (*runFrame)() = nullptr;
bool pictureAsked = false, recordingAsked = false, recordingShown = false;

// The resizable program's canvas takes the page's area below the buttons: checked at the
// start of every frame, before anything is drawn.
void FitCanvasToArea()
{
    if (!IsWindowState(FLAG_WINDOW_RESIZABLE)) return;
    double width = 0, height = 0;
    if (emscripten_get_element_css_size("#area", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return;
    if ((int)width != GetScreenWidth() || (int)height != GetScreenHeight()) SetWindowSize((int)width, (int)height);
}

// One frame: what the buttons asked for since the frame before takes this frame, as a key
// press would; the recording button says "Stop" while a recording runs, however it ends.
void WebFrame()
{
    FitCanvasToArea();
    if (pictureAsked) StartScreenshot();
    if (recordingAsked) {
        if (ScreenRecordingActive()) StopScreenRecording();
        else StartScreenRecording();
    }
    pictureAsked = recordingAsked = false;
    runFrame();
    if (ScreenRecordingActive() != recordingShown) {
        recordingShown = ScreenRecordingActive();
        OndaluxRecordingChanged(recordingShown);
    }
}

}  // namespace

// No SetTargetFPS: the browser paces the frames, and raylib would busy-wait in EndDrawing.
void RunViewerFrames(void (*frame)())
{
    runFrame = frame;
    emscripten_set_main_loop(WebFrame, 0, 1);
}

// The canvas keeps what was drawn on it until something is drawn again.
bool ViewerWindowLost() { return false; }

// The browser paces the frames: an idle one only collects input.
void IdleViewerFrame(double) { PollInputEvents(); }

// The page's two buttons, "Save picture" and "Record GIF" / "Stop".
extern "C" EMSCRIPTEN_KEEPALIVE void OndaluxRequestPicture() { pictureAsked = true; }
extern "C" EMSCRIPTEN_KEEPALIVE void OndaluxRequestRecording() { recordingAsked = true; }
