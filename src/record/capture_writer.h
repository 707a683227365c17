// The capture's writer: all of a screenshot's or a recording's work that touches the disk
// (encoding, naming, writing, renaming) runs here, away from the frames, so that a slow
// folder never holds a frame up. The frames hand it the pixels they read back, with the time
// each picture was on screen, and never wait on it; it runs as two halves, the encoding and
// the disk, on a thread each (a web page, which has none, runs them in slices at every
// frame). Files keep the order of the presses. It calls nothing of raylib's (its log lines go
// through capture_log.h).
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// A picture read back: BGRA, bottom row first, as ReadBackFrame gives it.
struct FrameRead {
    std::shared_ptr<const std::vector<unsigned char>> pixels;
    int width = 0, height = 0;
};

// At most this many screenshots wait to be saved at a time, and at most this many bytes are
// held for them (frames not yet encoded, encoded bytes not yet written); one frame of any
// size is always allowed. A recording's frames have a budget of the same size.
constexpr int MaxWaitingShots = 32;
constexpr size_t MaxWaitingBytes = (size_t)256 << 20;

// The clock of the frames' times, in seconds.
double CaptureClock();

// A screenshot of the frame drawn now, of width x height, waiting for its pixels; false when
// the budget has no room for it.
bool ReserveScreenshot(int width, int height);
// True while a reserved screenshot waits for its pixels.
bool ScreenshotsWaitForFrame();
// The pixels every reserved screenshot waits for.
void GiveScreenshotsFrame(const FrameRead &frame);
// The reserved screenshots get no pixels: each fails, and the log says why.
void FailWaitingScreenshots(const char *why);

// A recording of frames of width x height, by the number returned; its file is created at once
// (on the writer's side), so that the log names it.
int OpenRecording(int width, int height);
// False once the recording failed on the writer's side (the log and the notice said why).
bool RecordingGoesOn(int recording);
// True when the frames of the recording not yet written fit in its budget.
bool RecordingHasRoom(int recording);
// The recording's next frame, on screen from shownAt on (CaptureClock); the first one starts
// the recording's time.
void AddRecordingFrame(int recording, const FrameRead &frame, double shownAt);
// Ends the recording at endsAt: its last frame is shown until then, so that the file plays as
// long as the recording took. resizedWidth x resizedHeight, when not 0, is the window's new
// size that ended it, for the log.
void CloseRecording(int recording, double endsAt, int resizedWidth = 0, int resizedHeight = 0);

// A frame's delay in hundredths of a second, from the clock: the time between shownAt and
// nextAt, both counted from the recording's first frame and rounded there, so that the
// roundings never add up and the delays sum to the recording's length.
int FrameDelayCs(double first, double shownAt, double nextAt);

// The notice the writer has for the screen ("SCREENSHOT FAILED", ...), once; "" when none.
std::string TakeCaptureNotice();

// wake is called, from the writer's threads too, whenever a file is finished or fails or a
// notice waits for the screen: frames that rest until their next deadline look again then.
void WakeFramesOnCaptureNews(void (*wake)());

// The endings. StopCaptures closes every recording at endsAt and fails the screenshots still
// waiting for their pixels; nothing new is taken after it.
void StopCaptures(double endsAt);
// Waits until everything is written, up to seconds (no limit when negative); true when it is.
bool WaitForCaptures(double seconds);
// True while the writer has work left, or a notice for the screen: in a web page, the frames
// to come do the work and take the notice.
bool CapturesUnderWay();
// What is still being written, for a person: "screenshot004.png, screenrec000.gif and 2
// screenshots"; "" when nothing is.
std::string CapturesInWriting();
// Names in the log every file not finished, as left behind as .part or not saved at all, and
// writes nothing more: the program ends now.
void LeaveUnfinishedCaptures();

// A web page's frame does a slice of the writer's work here; elsewhere it does nothing.
void RunCaptureWriterSlice();
