// The capture keys of both programs: F12 saves a numbered screenshot (screenshot000.png, ...)
// and Left Control + F12 starts and stops a numbered GIF recording (screenrec000.gif, ...),
// both in the folder current at start. Files are written under a temporary name and renamed
// when complete, by the capture writer (capture_writer.h), never in a frame; a failure is
// logged, shown for a few seconds at the top left, and leaves nothing behind. Called in this
// order at the end of every frame, before it is presented.
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

#include "capture_chord.h"

// True when this build takes the screenshots itself: raylib was built without its own
// capture. Otherwise raylib's F12 stands as raylib does it.
bool OwnsScreenshots();

// The frame's capture work begins: the writer's notices shown, the recording followed (its
// failure or the window's resize ends it).
void BeginCaptureFrame();

// The capture keys among the keys pressed since the frame before (count of them, in the
// order pressed, each with Left Control as it was then); a screenshot or a recording started
// now takes this frame.
void HandleCaptureKeys(const CaptureKeyPress *presses, int count);

// True when a screenshot or the recording takes this frame: CaptureFrame reads it back
// unless a copy of the picture shown is kept (frame_copy.h).
bool CaptureTakesFrame();

// Hands the finished frame to the screenshots and the recording that take it, read back or
// from the copy kept; in a web page, also does a slice of the writer's work.
void CaptureFrame();

// What the marks below show in this frame, as text: equal texts, equal marks.
std::string CaptureMarksLook();

// When the capture's look or need next changes without any input (the indicator's blink, a
// notice's end, the recording's next frame), on the capture writer's clock (CaptureClock); a
// large number when nothing is due.
double NextCaptureDeadline();

// The recording indicator and any notice of a failure: drawn after the capture, so never
// into a file.
void DrawCaptureMarks();

// The frames end: the recording under way is closed now (with the frame it started with, when
// it was stopped in that frame), and screenshots not yet read back fail. What was read back is
// then the capture writer's to finish (capture_writer.h: WaitForCaptures).
void EndCaptureFrames();
