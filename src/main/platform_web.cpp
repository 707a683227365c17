// The viewer as a web page: the canvas is there from the start, and the browser calls the
// frame at each of its animation frames (a loop of our own would never give the page back).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform.h"
#include "raylib.h"

bool PlatformCanOpenWindow() { return true; }

void PlatformWindowOpened() {}

static void (*runFrame)() = nullptr;

// The resizable program's canvas takes the page's area below the buttons. raylib sizes a
// resizable canvas to the whole browser window when that changes; the frame after, before
// anything is drawn, it is given the area's size instead.
static void FitCanvasToArea()
{
    if (!IsWindowState(FLAG_WINDOW_RESIZABLE)) return;
    double width = 0, height = 0;
    if (emscripten_get_element_css_size("#area", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return;
    if ((int)width != GetScreenWidth() || (int)height != GetScreenHeight()) SetWindowSize((int)width, (int)height);
}

static void WebFrame()
{
    FitCanvasToArea();
    runFrame();
}

// No SetTargetFPS: the browser paces the frames, and raylib would busy-wait in EndDrawing.
void RunFrames(void (*frame)())
{
    runFrame = frame;
    emscripten_set_main_loop(WebFrame, 0, 1);
}

// The page's two buttons; what they ask for is done in the next frame.
static bool pictureRequested = false;
static bool recordingRequested = false;

extern "C" EMSCRIPTEN_KEEPALIVE void OndaluxRequestPicture() { pictureRequested = true; }
extern "C" EMSCRIPTEN_KEEPALIVE void OndaluxRequestRecording() { recordingRequested = true; }
