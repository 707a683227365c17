// Screenshots written the safe way: first free number, temporary name, PNG encoded a slice per
// frame, rename when complete; a failure logs the file and the reason and leaves nothing.
// SPDX-License-Identifier: Zlib
#include "screenshot.h"

#include <list>
#include <string>
#include <vector>

#include "capture_marks.h"
#include "numbered_file.h"
#include "png_file.h"
#include "raylib.h"
#include "frame_copy.h"

namespace {

const char *const Pattern = "screenshot%03i.png";
constexpr int RowsPerFrame = 100;  // about a tenth of the picture a frame

struct Shot {
    NumberedFile file;
    PngFile png;
    std::vector<unsigned char> pixels;  // the frame read back, bottom row first
    int width = 0, height = 0;
    bool readBack = false;
};

// A list: the zlib stream inside a shot must stay where it was set up.
std::list<Shot> shots;

void Fail(Shot *s, const std::string &why)
{
    TraceLog(LOG_WARNING, "SYSTEM: Screenshot failed, %s not saved: %s", s->file.name.c_str(), why.c_str());
    AbandonPngFile(&s->png);
    RemoveNumberedFile(&s->file);
    ShowCaptureNotice("SCREENSHOT FAILED");
}

// Ends the shot, done or failed; false when it failed.
bool Finish(Shot *s)
{
    std::string why;
    if (!ClosePngFile(&s->png)) {
        Fail(s, s->png.error);
        return false;
    }
    if (!PublishNumberedFile(&s->file, Pattern, &why)) {
        Fail(s, why);
        return false;
    }
    TraceLog(LOG_INFO, "SYSTEM: [%s] Screenshot taken successfully", s->file.name.c_str());
    return true;
}

// Encodes up to rows more rows; finishes the shot once all are in. True while it goes on.
bool Continue(Shot *s, int rows)
{
    const unsigned char *top = s->pixels.data() + (size_t)(s->height - 1) * (size_t)s->width * 4;
    if (!AddPngRows(&s->png, top, -4L * s->width, rows)) {
        Fail(s, s->png.error);
        return false;
    }
    if (!PngRowsDone(&s->png)) return true;
    Finish(s);
    return false;
}

}  // namespace

void StartScreenshot()
{
    Shot &s = shots.emplace_back();
    std::string why;
    int fd = CreateNumberedFile(&s.file, Pattern, &why);
    s.width = GetScreenWidth();
    s.height = GetScreenHeight();
    if (fd < 0) {
        Fail(&s, why);
        shots.pop_back();
        return;
    }
    if (!OpenPngFile(&s.png, fd, s.width, s.height)) {
        Fail(&s, s.png.error);
        shots.pop_back();
    }
}

void ContinueScreenshots()
{
    for (Shot &s : shots) {
        if (s.readBack) continue;
        s.pixels.resize((size_t)s.width * (size_t)s.height * 4);
        CopyFrame(s.pixels.data(), s.width, s.height);
        s.readBack = true;
    }
    if (!shots.empty() && !Continue(&shots.front(), RowsPerFrame)) shots.pop_front();
}

bool ScreenshotWaitsForFrame()
{
    for (const Shot &s : shots)
        if (!s.readBack) return true;
    return false;
}

void FinishScreenshots()
{
    for (Shot &s : shots)
        if (s.readBack) Continue(&s, s.height);
        else Fail(&s, "the program ended before its frame was read");
    shots.clear();
}
