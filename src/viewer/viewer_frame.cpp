// Around one frame's drawing, on the desktop and in the browser alike: the frame begun and its
// list opened; then the capture keys, the decision to draw or rest (frame_decision.h), and,
// only when the frame would differ from the one on screen, the list drawn by the fast
// renderer, the capture, the marks and the frame presented. A frame that draws nothing waits
// for input or the next deadline (IdleViewerFrame): a still picture costs nothing.
// SPDX-License-Identifier: Zlib
#include <string>

#include "canvas.h"
#include "capture.h"
#include "capture_writer.h"
#include "fast_draw.h"
#include "frame_copy.h"
#include "frame_decision.h"
#include "frame_input.h"
#include "input_events.h"
#include "picture_scale.h"
#include "picture_show.h"
#include "slider_keys.h"
#include "viewer.h"

namespace {

// What the frame on screen was drawn from.
struct Shown {
    bool drawn = false;
    int width = 0, height = 0, renderWidth = 0, renderHeight = 0;
    canvas::List list;
    std::string marks;
};

Shown shown;
double frameStart = 0;
SliderValues valuesAtStart = {0, 0, 0};  // the sliders' values that the scene took this frame

// True when the list, drawn in a window of this size, gives the picture on screen.
bool ShowsPicture(const canvas::List &list)
{
    return shown.drawn && shown.width == GetScreenWidth() && shown.height == GetScreenHeight() &&
           shown.renderWidth == GetRenderWidth() && shown.renderHeight == GetRenderHeight() &&
           canvas::SameDrawing(list, shown.list);
}

void RememberPicture(const canvas::List &list)
{
    shown.drawn = true;
    shown.width = GetScreenWidth();
    shown.height = GetScreenHeight();
    shown.renderWidth = GetRenderWidth();
    shown.renderHeight = GetRenderHeight();
    shown.list = list;
}

bool SameSliderValues(SliderValues a, SliderValues b)
{
    return a.valueLambda == b.valueLambda && a.valueD == b.valueD && a.valueWinkel == b.valueWinkel;
}

// The frame's key presses, each with Left Control as it was then, to the capture keys.
void HandleFrameCaptureKeys()
{
    static CaptureKeyPress presses[MaxInputEvents];
    int count = 0;
    const FrameInput &input = FrameInputEvents();
    for (int n = 0; n < input.count; n++) {
        const InputEvent &e = input.events[n];
        if (e.kind == InputKind::KeyDown) presses[count++] = CaptureKeyPress{e.code, (e.modifiers & ModLeftControl) != 0};
    }
    HandleCaptureKeys(presses, count);
}

}  // namespace

void ReadFrameInput()
{
    static InputEvent taken[MaxInputEvents];
    ReadInputEvents(taken, TakeInputEvents(taken, MaxInputEvents));
}

void BeginViewerFrame()
{
    frameStart = GetTime();
    valuesAtStart = ShownSliderValues();
    ReadFrameInput();
    BeginDrawing();
    DrawIntoPicture();
    canvas::BeginList();
}

void EndViewerFrame()
{
    const canvas::List &list = canvas::EndList();
    BeginCaptureFrame();
    HandleFrameCaptureKeys();
    FrameFacts facts;
    facts.samePicture = ShowsPicture(list);
    facts.windowLost = ViewerWindowLost();
    facts.captureTakesFrame = CaptureTakesFrame();
    facts.frameCopyKept = HoldsFrameCopy(PictureWidth(), PictureHeight());
    std::string marks = CaptureMarksLook();
    facts.marksChanged = marks != shown.marks;
    facts.now = CaptureClock();
    facts.captureDeadline = NextCaptureDeadline();
    facts.inputDeadline = facts.now + (NextSliderKeyRepeat() - GetTime());  // from GetTime's clock
    facts.slidersMoved = !SameSliderValues(valuesAtStart, ShownSliderValues());
    FrameDecision decision = DecideFrame(facts);
    if (decision.forgetCopy) ForgetFrameCopy();
    if (decision.draw) DrawListFast(list);
    CaptureFrame();
    if (!decision.draw) return IdleViewerFrame(frameStart, decision.restUntil);
    DrawCaptureMarks();
    ShowPicture();
    EndDrawing();
    if (!facts.samePicture) RememberPicture(list);
    shown.marks = marks;
}
