// The viewer as a web page: the canvas is there from the start, and the browser calls the
// frame at each of its animation frames (a loop of our own would never give the page back).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform.h"
#include "raylib.h"

bool PlatformCanOpenWindow() { return true; }

// raylib sizes a resizable canvas to the whole browser window, at start and whenever that
// changes, and emscripten's GLFW asks for full screen instead (which needs a user gesture,
// so fails with an error) when that is the screen's size, as in a browser in full screen or
// kiosk mode. So the canvas is opened without the flag, raylib's resize handler is taken
// off, the flag is set again, and the page sizes the canvas itself (FitCanvasToArea).
void PlatformInitWindow(int width, int height, const char *title, unsigned int configFlags)
{
    SetConfigFlags(configFlags & ~FLAG_WINDOW_RESIZABLE);
    InitWindow(width, height, title);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 1, nullptr);
    if (configFlags & FLAG_WINDOW_RESIZABLE) SetWindowState(FLAG_WINDOW_RESIZABLE);
}

void PlatformWindowOpened() {}

static void (*runFrame)() = nullptr;

// The resizable program's canvas takes the page's area below the buttons: checked at the
// start of every frame, before anything is drawn.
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
