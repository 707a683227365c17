// Around one frame's drawing, on the desktop and in the browser alike: the frame begun and its
// list opened; then the list drawn by the fast renderer, the capture keys, the capture, and
// the frame presented.
// SPDX-License-Identifier: Zlib
#include "canvas.h"
#include "capture.h"
#include "fast_draw.h"
#include "viewer.h"

void BeginViewerFrame()
{
    BeginDrawing();
    canvas::BeginList();
}

void EndViewerFrame()
{
    DrawListFast(canvas::EndList());
    HandleCaptureKeys();
    CaptureFrame();
    DrawCaptureMarks();
    EndDrawing();
}
