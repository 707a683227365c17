// The viewer as a web page. The canvas is there from the start; the browser calls the frame at
// its animation frames (a loop of our own would never give the page back), and while nothing
// changes the frames stop until input, a resize or a button asks for one; the page sizes the
// canvas to the screen's pixels, the picture magnified in blocks; the buttons start a
// screenshot or the recording as F12 and Left Control + F12 do; the page hands over the slider
// keys and is told the sliders' values. A page cannot close itself: nothing ends the frames,
// and Escape does nothing.
// SPDX-License-Identifier: Zlib
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "capture.h"
#include "capture_marks.h"
#include "capture_writer.h"
#include "fast_draw.h"
#include "input_events.h"
#include "messages.h"
#include "picture_scale.h"
#include "picture_show.h"
#include "pictures_folder.h"
#include "screen_recording.h"
#include "screenshot.h"
#include "slider_keys.h"
#include "viewer.h"

// The page's side (src/web/library.js): the recording button's label; the sliders' values and
// the slider that holds the keyboard, for the page's slider elements; the page's title put
// back after the window took it; the canvas' pixels sized; and the page's events that end a
// rest, each calling OndaluxWake.
extern "C" void OndaluxRecordingChanged(int active);
extern "C" void OndaluxSlidersShown(int held, double lambda, double d, double winkel);
extern "C" void OndaluxKeepPageTitle();
extern "C" void OndaluxSizeCanvas(int width, int height);
extern "C" void OndaluxWakeOnEvents();

namespace {

int pictureWidth = 0, pictureHeight = 0;  // the picture as the window opened: the fixed one's for good

}  // namespace

// raylib sizes a resizable canvas to the whole browser window, at start and whenever that
// changes, and emscripten's GLFW asks for full screen instead (which needs a user gesture, so
// fails with an error) when that is the screen's size, as in a browser in full screen or kiosk
// mode. So the canvas is opened without the flag, raylib's resize handler is taken off, the
// flag is set again, and the page sizes the canvas itself (FitCanvas), past GLFW's own resize.
bool OpenViewerWindow(int screenWidth, int screenHeight, unsigned int configFlags)
{
    SetConfigFlags(configFlags & ~FLAG_WINDOW_RESIZABLE);
    InitWindow(screenWidth, screenHeight, WindowTitle);
    if (!IsWindowReady()) return false;
    OndaluxKeepPageTitle();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 1, nullptr);
    if (configFlags & FLAG_WINDOW_RESIZABLE) SetWindowState(FLAG_WINDOW_RESIZABLE);
    SetExitKey(KEY_NULL);
    ListenForInput(1.0f);
    pictureWidth = screenWidth;
    pictureHeight = screenHeight;
    OndaluxWakeOnEvents();
    return true;
}

bool ViewerShouldClose() { return false; }

// A page has no folder of its own: its files go to the browser as downloads.
FolderLine EnterPicturesFolder() { return {true, std::string("SYSTEM: ") + Translated("a web page's files are downloads")}; }
const char *PicturesFolderHelp() { return ""; }

int CloseViewerWindow()
{
    EndCaptureFrames();
    WaitForCaptures(-1);
    UnloadFastDraw();
    UnloadPictureShow();
    CloseWindow();
    return 0;
}

namespace {

void (*runFrame)() = nullptr;
bool pictureAsked = false, recordingAsked = false, recordingShown = false;
SliderValues slidersTold = {-1, -1, -1};
int heldTold = NoSlider - 1;
bool frameIdle = false, resting = false;

// The canvas at the screen's pixels: its backing store is the picture's size times the scale,
// devicePixelRatio's whole part, every pixel of the picture a block of the screen's as on a
// HiDPI desktop; where the page shows the picture smaller than its size, fewer blocks when
// fewer still cover the screen's pixels. The resizable program's picture takes the canvas'
// CSS size, but never narrower than its labels need: there the page shows it scaled down. The
// fixed program's keeps its size. The mouse is read at the picture's size (emscripten maps
// pointer and touch into the backing store's pixels first). Checked at the start of every
// frame, before anything is drawn.
void FitCanvas()
{
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS ||
        cssWidth < 1 || cssHeight < 1)
        return;
    int width = pictureWidth, height = pictureHeight;
    if (IsWindowState(FLAG_WINDOW_RESIZABLE)) {
        static const int narrowest = NarrowestUncutWidth();
        width = std::max((int)cssWidth, narrowest);
        height = width == (int)cssWidth ? (int)cssHeight : std::max(1, (int)(cssHeight * width / cssWidth));
    }
    double ratio = emscripten_get_device_pixel_ratio();
    int scale = std::clamp((int)std::ceil(ratio * cssWidth / width - 1e-6), 1, std::max(1, (int)ratio));
    if (scale != PictureScale()) {
        SetPictureScale(scale);
        SetMouseScale(1.0f / (float)scale, 1.0f / (float)scale);
    }
    if (width * scale != GetScreenWidth() || height * scale != GetScreenHeight()) OndaluxSizeCanvas(width * scale, height * scale);
}

// Tells the page the sliders as this frame drew them, when they changed.
void TellSliders()
{
    SliderValues shown = ShownSliderValues();
    if (shown.valueLambda == slidersTold.valueLambda && shown.valueD == slidersTold.valueD &&
        shown.valueWinkel == slidersTold.valueWinkel && KeyboardSlider() == heldTold)
        return;
    slidersTold = shown;
    heldTold = KeyboardSlider();
    OndaluxSlidersShown(heldTold, shown.valueLambda, shown.valueD, shown.valueWinkel);
}

bool SameValues(SliderValues a, SliderValues b)
{
    return a.valueLambda == b.valueLambda && a.valueD == b.valueD && a.valueWinkel == b.valueWinkel;
}

// The frame just run drew nothing, and the next would draw nothing either unless something
// happens: its sliders kept their values (a change reaches the scene one frame later), and no
// capture or notice needs the frames to come.
bool NothingToCome(SliderValues before)
{
    return frameIdle && SameValues(before, ShownSliderValues()) && !ScreenRecordingActive() &&
           !CapturesUnderWay() && CaptureNoticeShown()[0] == '\0';
}

// One frame: what the buttons asked for since the frame before takes this frame, as a key
// press would; the recording button says "Stop" while a recording runs, however it ends. A
// frame after which nothing is to come stops the browser's frames (OndaluxWake starts them).
void WebFrame()
{
    FitCanvas();
    if (pictureAsked) StartScreenshot();
    if (recordingAsked) {
        if (ScreenRecordingActive()) StopScreenRecording();
        else StartScreenRecording();
    }
    pictureAsked = recordingAsked = false;
    SliderValues before = ShownSliderValues();
    frameIdle = false;
    runFrame();
    if (ScreenRecordingActive() != recordingShown) {
        recordingShown = ScreenRecordingActive();
        OndaluxRecordingChanged(recordingShown);
    }
    TellSliders();
    if (NothingToCome(before)) {
        resting = true;
        emscripten_pause_main_loop();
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

// The browser paces the frames: an idle one only collects input, and may let them rest
// (WebFrame).
void IdleViewerFrame(double, double)
{
    PollInputEvents();
    frameIdle = true;
}

// Input, a resize, a change of the screen's pixel ratio or a button: the frames start again
// if they rested.
extern "C" EMSCRIPTEN_KEEPALIVE void OndaluxWake()
{
    if (!resting) return;
    resting = false;
    emscripten_resume_main_loop();
}

// The page's two buttons, "Save picture" and "Record GIF" / "Stop".
extern "C" EMSCRIPTEN_KEEPALIVE void OndaluxRequestPicture()
{
    pictureAsked = true;
    OndaluxWake();
}

extern "C" EMSCRIPTEN_KEEPALIVE void OndaluxRequestRecording()
{
    recordingAsked = true;
    OndaluxWake();
}

// The slider keys pressed on the canvas, handed over by the page rather than through raylib:
// emscripten's GLFW would cancel Tab on the whole page, and raylib misses a key pressed and
// released within one frame, as assistive technology sends them. Tab past the last slider is
// not taken, so that the browser moves the focus on. Returns 1 for a key taken.
extern "C" EMSCRIPTEN_KEEPALIVE int OndaluxSliderKey(int key, int shift)
{
    OndaluxWake();
    return PressSliderKey(key, shift != 0, false) ? 1 : 0;
}

// The keyboard's hold given to a slider (-1: ended), as the page's focus moves.
extern "C" EMSCRIPTEN_KEEPALIVE void OndaluxHoldSlider(int slider)
{
    OndaluxWake();
    HoldSlider(slider);
}
