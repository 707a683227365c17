// Screenshots written the safe way: first free number, temporary name, PNG encoded a slice per
// frame, rename when complete; a failure logs the file and the reason and leaves nothing.
// What waits has a budget: screenshots of one frame share its pixels, and a press beyond the
// budget, or one whose memory cannot be had, is refused at once.
// SPDX-License-Identifier: Zlib
#include "screenshot.h"

#include <list>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "capture_log.h"
#include "capture_marks.h"
#include "numbered_file.h"
#include "picture_scale.h"
#include "png_file.h"
#include "raylib.h"
#include "frame_copy.h"

namespace {

const char *const Pattern = "screenshot%03i.png";
constexpr int RowsPerFrame = 100;  // about a tenth of the picture a frame
// At most this many under way (each holds three descriptors) ...
constexpr size_t MaxShots = 32;
// ... and this many bytes of frames, though one frame of any size is always allowed.
constexpr size_t MaxFrameBytes = (size_t)256 << 20;

// A frame read back once for all its screenshots.
struct Frame {
    std::vector<unsigned char> pixels;  // bottom row first
    int width = 0, height = 0;
    bool readBack = false;
};

struct Shot {
    NumberedFile file;
    PngFile png;
    std::shared_ptr<Frame> frame;
};

// A list: the zlib stream inside a shot must stay where it was set up.
std::list<Shot> shots;

void Fail(Shot *s, const std::string &why)
{
    std::string name = s->file.name.empty() ? "" : s->file.name + " ";
    CaptureLog(LOG_WARNING, "SYSTEM: Screenshot failed, %snot saved: %s", name.c_str(), why.c_str());
    AbandonPngFile(&s->png);
    RemoveNumberedFile(&s->file);
    ShowCaptureNotice("SCREENSHOT FAILED");
}

// A press that gets no file at all.
void Refuse(const char *why, const char *notice)
{
    CaptureLog(LOG_WARNING, "SYSTEM: Screenshot not taken: %s", why);
    ShowCaptureNotice(notice);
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
    CaptureLog(LOG_INFO, "SYSTEM: [%s] Screenshot taken successfully", s->file.name.c_str());
    return true;
}

// Encodes up to rows more rows; finishes the shot once all are in. True while it goes on.
bool Continue(Shot *s, int rows)
{
    const Frame &f = *s->frame;
    const unsigned char *top = f.pixels.data() + (size_t)(f.height - 1) * (size_t)f.width * 4;
    bool added;
    try {
        added = AddPngRows(&s->png, top, -4L * f.width, rows);
    } catch (const std::bad_alloc &) {
        s->png.error = "not enough memory";
        added = false;
    }
    if (!added) {
        Fail(s, s->png.error);
        return false;
    }
    if (!PngRowsDone(&s->png)) return true;
    Finish(s);
    return false;
}

// The frame drawn now, shared with the screenshots already taken of it; null when the budget
// or the memory has no room for it.
std::shared_ptr<Frame> FrameNow(int width, int height)
{
    if (!shots.empty() && !shots.back().frame->readBack) return shots.back().frame;
    size_t held = 0;
    const Frame *last = nullptr;
    for (const Shot &s : shots)
        if (s.frame.get() != last) {
            last = s.frame.get();
            held += last->pixels.size();
        }
    size_t bytes = (size_t)width * (size_t)height * 4;
    if (held > 0 && held + bytes > MaxFrameBytes) return nullptr;
    auto frame = std::make_shared<Frame>();
    frame->pixels.resize(bytes);
    frame->width = width;
    frame->height = height;
    return frame;
}

}  // namespace

void StartScreenshot()
{
    std::shared_ptr<Frame> frame;
    try {
        if (shots.size() < MaxShots) frame = FrameNow(PictureWidth(), PictureHeight());
    } catch (const std::bad_alloc &) {
        return Refuse("not enough memory for its frame", "SCREENSHOT FAILED");
    }
    if (frame == nullptr) return Refuse("earlier ones are still being saved", "SCREENSHOT BUSY");
    bool added = false;
    try {
        // Set up where it stays: the zlib stream must not move.
        Shot &s = shots.emplace_back();
        added = true;
        s.frame = frame;
        std::string why;
        int fd = CreateNumberedFile(&s.file, Pattern, &why);
        bool ok = fd >= 0 && OpenPngFile(&s.png, fd, frame->width, frame->height);
        if (!ok) {
            Fail(&s, fd < 0 ? why : s.png.error);
            shots.pop_back();
        }
    } catch (const std::bad_alloc &) {
        if (!added) return Refuse("not enough memory", "SCREENSHOT FAILED");
        Fail(&shots.back(), "not enough memory");
        shots.pop_back();
    }
}

void ContinueScreenshots()
{
    for (Shot &s : shots) {
        if (s.frame->readBack) continue;
        CopyFrame(s.frame->pixels.data(), s.frame->width, s.frame->height);
        s.frame->readBack = true;
    }
    if (!shots.empty() && !Continue(&shots.front(), RowsPerFrame)) shots.pop_front();
}

bool ScreenshotWaitsForFrame()
{
    for (const Shot &s : shots)
        if (!s.frame->readBack) return true;
    return false;
}

bool ScreenshotsUnderWay() { return !shots.empty(); }

void FinishScreenshots()
{
    for (Shot &s : shots)
        if (s.frame->readBack) Continue(&s, s.frame->height);
        else Fail(&s, "the program ended before its frame was read");
    shots.clear();
}
