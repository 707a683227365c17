// Around one frame's drawing, on the desktop and in the browser alike: the frame begun and its
// list opened; then the capture keys, and, only when the frame would differ from the one on
// screen, the list drawn by the fast renderer, the capture, the marks and the frame presented.
// A still picture costs a list built and compared, 60 times a second.
// SPDX-License-Identifier: Zlib
#include <string>

#include "canvas.h"
#include "capture.h"
#include "fast_draw.h"
#include "frame_copy.h"
#include "key_presses.h"
#include "picture_scale.h"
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

}  // namespace

void BeginViewerFrame()
{
    frameStart = GetTime();
    ReadKeyPresses();
    BeginDrawing();
    UsePictureFramebuffer();
    canvas::BeginList();
}

void EndViewerFrame()
{
    const canvas::List &list = canvas::EndList();
    HandleCaptureKeys(FrameKeyPresses().keys, FrameKeyPresses().count);
    bool samePicture = ShowsPicture(list);
    if (!samePicture) ForgetFrameCopy();
    bool lost = ViewerWindowLost();
    bool draw = !samePicture || lost || (CaptureTakesFrame() && !HoldsFrameCopy(PictureWidth(), PictureHeight()));
    if (draw) DrawListFast(list);
    CaptureFrame();
    std::string marks = CaptureMarksLook();
    if (!draw && marks == shown.marks) return IdleViewerFrame(frameStart);
    if (!draw) DrawListFast(list);
    DrawCaptureMarks();
    MagnifyFrame();
    EndDrawing();
    if (!samePicture) RememberPicture(list);
    shown.marks = marks;
}
