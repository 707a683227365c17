// The capture keys and the order of a frame's capture work: keys, read-back and encoding,
// then the marks on screen that no file shows.
// SPDX-License-Identifier: Zlib
#include "capture.h"

#include <string>

#include "raylib.h"
#include "rlgl.h"
#include "screen_recording.h"
#include "screenshot.h"

namespace {

constexpr double NoticeSeconds = 3;

struct Notice {
    std::string text;
    double until = 0;  // GetTime() when it goes
};

Notice notice;

// A mark at the bottom left as the recording indicator draws it: a dot and a line of text;
// row 0 is the lowest.
void DrawMark(const char *text, int row)
{
    int y = GetScreenHeight() - 20 - 25 * row;
    DrawCircle(30, y, 10, MAROON);
    DrawText(text, 50, y - 5, 10, RED);
}

}  // namespace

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

void DrawCaptureMarks()
{
    bool recording = ScreenRecordingActive();
    DrawRecordingIndicator();
    if (!notice.text.empty() && GetTime() < notice.until) DrawMark(notice.text.c_str(), recording ? 1 : 0);
}

void FinishCaptures()
{
    FinishScreenshots();
    StopScreenRecording();
}

void ShowCaptureNotice(const char *text)
{
    notice.text = text;
    notice.until = GetTime() + NoticeSeconds;
}

void DrawCaptureMark(const char *text) { DrawMark(text, 0); }
