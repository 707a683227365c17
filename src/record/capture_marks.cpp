// The marks at the top left, over the incident wave, where they hide none of the panel's
// labels: the recording indicator's dot and text, and notices that go after a few seconds.
// SPDX-License-Identifier: Zlib
#include "capture_marks.h"

#include <string>

#include "picture_scale.h"
#include "raylib.h"

namespace {

constexpr double NoticeSeconds = 3;

struct Notice {
    std::string text;
    double until = 0;  // GetTime() when it goes
};

Notice notice;

}  // namespace

void ShowCaptureNotice(const char *text)
{
    notice.text = text;
    notice.until = GetTime() + NoticeSeconds;
}

void DrawCaptureMark(const char *text, int row)
{
    int y = 20 + 25 * row;
    DrawCircle(30, y, 10, MAROON);
    DrawText(text, 50, y - 5, 10, RED);
}

const char *CaptureNoticeShown() { return GetTime() < notice.until ? notice.text.c_str() : ""; }

double CaptureNoticeSecondsLeft() { return notice.until > GetTime() ? notice.until - GetTime() : 0; }

void DrawCaptureNotice(int row)
{
    if (*CaptureNoticeShown() != 0) DrawCaptureMark(CaptureNoticeShown(), row);
}
