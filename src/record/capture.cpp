// The capture keys and the order of a frame's capture work: keys, read-back and encoding,
// then the marks on screen that no file shows.
// SPDX-License-Identifier: Zlib
#include "capture.h"

#include "capture_marks.h"
#include "raylib.h"
#include "screen_recording.h"
#include "screenshot.h"

bool OwnsScreenshots() { return ONDALUX_OWN_SCREENSHOTS != 0; }

void HandleCaptureKeys()
{
    // Every press since the frame before, even one released again within it.
    for (int key = GetKeyPressed(); key != 0; key = GetKeyPressed()) {
        if (key != KEY_F12) continue;
        if (IsKeyDown(KEY_LEFT_CONTROL)) {
            if (!OwnsGifRecording()) continue;
            if (ScreenRecordingActive()) StopScreenRecording();
            else StartScreenRecording();
        } else if (OwnsScreenshots()) {
            StartScreenshot();
        }
    }
}

void CaptureFrame()
{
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
    DrawRecordingIndicator();
    DrawCaptureNotice(ScreenRecordingActive() ? 1 : 0);
}

void FinishCaptures()
{
    FinishScreenshots();
    StopScreenRecording();
}
