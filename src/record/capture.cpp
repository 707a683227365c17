// The capture keys and the order of a frame's capture work: the writer's word, keys,
// read-back, then the marks on screen that no file shows.
// SPDX-License-Identifier: Zlib
#include "capture.h"

#include <cmath>
#include <mutex>
#include <new>

#include "capture_marks.h"
#include "capture_writer.h"
#include "frame_copy.h"
#include "messages.h"
#include "picture_scale.h"
#include "screen_recording.h"
#include "screenshot.h"

namespace {

std::timed_mutex captureLock;  // one caller at a time of the frames' capture work

void ToggleRecording()
{
    if (!OwnsGifRecording()) return;
    if (ScreenRecordingActive()) StopScreenRecording();
    else StartScreenRecording();
}

}  // namespace

bool OwnsScreenshots() { return ONDALUX_OWN_SCREENSHOTS != 0; }

void BeginCaptureFrame()
{
    std::lock_guard<std::timed_mutex> hold(captureLock);
    std::string notice = TakeCaptureNotice();
    if (!notice.empty()) ShowCaptureNotice(notice.c_str());
    FollowScreenRecording();
}

void HandleCaptureKeys(const CaptureKeyPress *presses, int count)
{
    std::lock_guard<std::timed_mutex> hold(captureLock);
    // Every press since the frame before, in the order pressed, even one released again
    // within it.
    for (int n = 0; n < count; n++) {
        CaptureChord chord = ChordOf(presses[n]);
        if (chord == CaptureChord::Recording) ToggleRecording();
        else if (chord == CaptureChord::Screenshot && OwnsScreenshots()) StartScreenshot();
    }
}

bool CaptureTakesFrame() { return ScreenshotWaitsForFrame() || RecordingTakesFrame(); }

void CaptureFrame()
{
    std::lock_guard<std::timed_mutex> hold(captureLock);
    if (CaptureTakesFrame()) {
        FrameRead frame{nullptr, PictureWidth(), PictureHeight()};
        try {
            frame.pixels = CopyOfFrame(frame.width, frame.height);
        } catch (const std::bad_alloc &) {
            FailWaitingScreenshots(Translated("not enough memory for its frame"));
            RecordingLacksMemory();
        }
        if (frame.pixels != nullptr) {
            GiveScreenshotsFrame(frame);
            RecordScreenFrame(frame);
        }
    }
    RunCaptureWriterSlice();
}

std::string CaptureMarksLook()
{
    return std::string(RecordingIndicatorShown() ? "indicator " : "") + (ScreenRecordingActive() ? "row 1 " : "row 0 ") +
           CaptureNoticeShown();
}

double NextCaptureDeadline()
{
    double notice = *CaptureNoticeShown() != 0 ? CaptureClock() + CaptureNoticeSecondsLeft() : HUGE_VAL;
    return std::fmin(notice, NextRecordingDeadline());
}

void DrawCaptureMarks()
{
    std::lock_guard<std::timed_mutex> hold(captureLock);
    DrawRecordingIndicator();
    DrawCaptureNotice(ScreenRecordingActive() ? 1 : 0);
}

void EndCaptureFrames()
{
    std::lock_guard<std::timed_mutex> hold(captureLock);
    StopScreenRecording();
    StopCaptures(CaptureClock());
}
