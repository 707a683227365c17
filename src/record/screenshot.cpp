// Screenshots on the frames' side: a press checked against the budget and reserved at once,
// so that a refusal is said in the same frame; the writer does the rest.
// SPDX-License-Identifier: Zlib
#include "screenshot.h"

#include "capture_log.h"
#include "capture_marks.h"
#include "capture_writer.h"
#include "messages.h"
#include "picture_scale.h"
#include "raylib.h"

namespace {

// A press that gets no file at all.
void Refuse(const char *why, const char *notice)
{
    CaptureLog(LOG_WARNING, Translated("SYSTEM: Screenshot not taken: %s"), why);
    ShowCaptureNotice(notice);
}

}  // namespace

void StartScreenshot()
{
    int width = PictureWidth(), height = PictureHeight();
    if (width < 1 || height < 1) {
        CaptureLog(LOG_WARNING, Translated("SYSTEM: Screenshot not taken: the window (%ix%i) is smaller than its scale of %i"),
                   GetScreenWidth(), GetScreenHeight(), PictureScale());
        return ShowCaptureNotice(Translated("SCREENSHOT FAILED"));
    }
    if (!ReserveScreenshot(width, height))
        Refuse(Translated("earlier ones are still being saved"), Translated("SCREENSHOT BUSY"));
}

bool ScreenshotWaitsForFrame() { return ScreenshotsWaitForFrame(); }
