// The capture keys of both programs: F12 saves a numbered screenshot (screenshot000.png, ...)
// and Left Control + F12 starts and stops a numbered GIF recording (screenrec000.gif, ...),
// both in the folder current at start. Files are written under a temporary name and renamed
// when complete; a failure is logged, shown for a few seconds at the top left, and leaves
// nothing behind. Called in this order at the end of every frame, before it is presented.
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

#include "capture_chord.h"

// True when this build takes the screenshots itself: raylib was built without its own
// capture. Otherwise raylib's F12 stands as raylib does it.
bool OwnsScreenshots();

// The capture keys among the keys pressed since the frame before (count of them, in the
// order pressed, each with Left Control as it was then); a screenshot or a recording started
// now takes this frame.
void HandleCaptureKeys(const CaptureKeyPress *presses, int count);

// Reads the finished frame back where a screenshot or the recording needs it, and encodes a
// slice of what is waiting, so that no frame pays for a whole picture.
void CaptureFrame();

// True when a screenshot or the recording takes this frame: CaptureFrame reads it back
// unless a copy of the picture shown is kept (frame_copy.h).
bool CaptureTakesFrame();

// What the marks below show in this frame, as text: equal texts, equal marks.
std::string CaptureMarksLook();

// The recording indicator and any notice of a failure: drawn after the capture, so never
// into a file.
void DrawCaptureMarks();

// Finishes the screenshots and the recording under way, at the program's end.
void FinishCaptures();

// The same from another thread, when the frames stop coming (the display does not answer):
// from what the captures already hold, without the display; a screenshot whose frame was not
// read back yet fails. Waits up to waitMs for a frame's capture work under way; false when
// that did not end (nothing was done then).
bool FinishCapturesWithoutDisplay(int waitMs);
