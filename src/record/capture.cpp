// The capture keys and the order of a frame's capture work: keys, read-back and encoding,
// then the marks on screen that no file shows. One lock guards it all, so that the end of
// the program can finish the files from another thread when the frames stop coming.
// SPDX-License-Identifier: Zlib
#include "capture.h"

#include <chrono>
#include <mutex>

#include "capture_marks.h"
#include "screen_recording.h"
#include "screenshot.h"

namespace {

std::timed_mutex captureLock;

void ToggleRecording()
{
    if (!OwnsGifRecording()) return;
    if (ScreenRecordingActive()) StopScreenRecording();
    else StartScreenRecording();
}

void Finish()
{
    FinishScreenshots();
    StopScreenRecording();
}

}  // namespace

bool OwnsScreenshots() { return ONDALUX_OWN_SCREENSHOTS != 0; }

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

void CaptureFrame()
{
    std::lock_guard<std::timed_mutex> hold(captureLock);
    ContinueScreenshots();
    RecordScreenFrame();
}

bool CaptureTakesFrame() { return ScreenshotWaitsForFrame() || RecordingTakesFrame(); }

std::string CaptureMarksLook()
{
    return std::string(RecordingIndicatorShown() ? "indicator " : "") + (ScreenRecordingActive() ? "row 1 " : "row 0 ") +
           CaptureNoticeShown();
}

void DrawCaptureMarks()
{
    std::lock_guard<std::timed_mutex> hold(captureLock);
    DrawRecordingIndicator();
    DrawCaptureNotice(ScreenRecordingActive() ? 1 : 0);
}

void FinishCaptures()
{
    std::lock_guard<std::timed_mutex> hold(captureLock);
    Finish();
}

bool FinishCapturesWithoutDisplay(int waitMs)
{
    if (!captureLock.try_lock_for(std::chrono::milliseconds(waitMs))) return false;
    Finish();
    captureLock.unlock();
    return true;
}
