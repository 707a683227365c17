// The capture keys of both programs: F12 saves a numbered screenshot (screenshot000.png, ...)
// and Left Control + F12 starts and stops a numbered GIF recording (screenrec000.gif, ...),
// both in the folder current at start. Files are written under a temporary name and renamed
// when complete; a failure is logged, shown for a few seconds at the bottom left, and leaves
// nothing behind. Called in this order at the end of every frame, before it is presented.
// SPDX-License-Identifier: Zlib
#pragma once

// True when this build takes the screenshots itself: raylib was built without its own
// capture. Otherwise raylib's F12 stands as raylib does it.
bool OwnsScreenshots();

// The capture keys pressed since the frame before; a screenshot or a recording started now
// takes this frame.
void HandleCaptureKeys();

// Reads the finished frame back where a screenshot or the recording needs it, and encodes a
// slice of what is waiting, so that no frame pays for a whole picture.
void CaptureFrame();

// The recording indicator and any notice of a failure: drawn after the capture, so never
// into a file.
void DrawCaptureMarks();

// Finishes the screenshots and the recording under way, at the program's end.
void FinishCaptures();

// For the capture pieces: the frame about to be presented, bottom row first, in BGRA order
// (the order Mesa's software renderer keeps, which halves the cost of the copy).
void ReadBackFrame(unsigned char *pixels, int width, int height);

// Shows text at the bottom left for a few seconds.
void ShowCaptureNotice(const char *text);

// Draws text with a dot at the bottom left, as the recording indicator is drawn.
void DrawCaptureMark(const char *text);
