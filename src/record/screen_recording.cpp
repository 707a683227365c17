// The GIF recording: frames read back from OpenGL, encoded a slice per frame so that no frame
// of the program pays for a whole one, and written to a temporary name that becomes the
// final one only when the recording has been finished properly.
// SPDX-License-Identifier: Zlib
#include "screen_recording.h"

#include <new>
#include <string>
#include <vector>

#include "capture_log.h"
#include "capture_marks.h"
#include "gif_file.h"
#include "numbered_file.h"
#include "picture_scale.h"
#include "raylib.h"
#include "frame_copy.h"

namespace {

const char *const Pattern = "screenrec%03i.gif";
constexpr int FramesPerCapture = 10;  // every 10th frame goes into the file ...
constexpr int CaptureDelayCs = 10;    // ... shown for 10 hundredths of a second
constexpr int BlinkFrames = 15;       // the indicator is on and off for this many frames

struct Recording {
    bool active = false;
    int frames = 0;  // frames since the start
    int width = 0, height = 0;
    NumberedFile file;
    GifFile gif;
    std::vector<uint8_t> pixels;  // the frame last read back, bottom row first
};

Recording recording;

void Reset(Recording *r)
{
    ReleaseNumberedFile(&r->file);
    *r = Recording{};
}

// Ends a recording that cannot go on: says why, and leaves no file behind.
void Fail(Recording *r, const std::string &why)
{
    std::string name = r->file.name.empty() ? "" : r->file.name + " ";
    CaptureLog(LOG_WARNING, "SYSTEM: GIF recording failed, %snot saved: %s", name.c_str(), why.c_str());
    AbandonGifFile(&r->gif);
    RemoveNumberedFile(&r->file);
    ShowCaptureNotice("GIF RECORDING FAILED");
    Reset(r);
}

// Temporary files of recordings and screenshots that no running program writes, each for
// what it is.
void NameLeftParts()
{
    for (const LeftPart &part : LeftParts({Pattern, "screenshot%03i.png"})) {
        const char *name = part.name.c_str();
        if (part.kind == LeftPart::Unfinished)
            CaptureLog(LOG_WARNING, "SYSTEM: %s was left unfinished by a program that no longer runs; not touched", name);
        else if (part.kind == LeftPart::Complete)
            CaptureLog(LOG_WARNING, "SYSTEM: %s is complete, kept as .part by an earlier run; rename it to keep it", name);
        else
            CaptureLog(LOG_WARNING, "SYSTEM: %s is not a regular file; its number is skipped, not touched", name);
    }
}

// Encoding steps per frame that finish a frame before the next one is read back.
int SliceSteps(const GifFile *gif)
{
    return (GifFrameSteps(gif) + FramesPerCapture - 2) / (FramesPerCapture - 1);
}

// Finishes the file under its final name, or as .part where it cannot be renamed.
void Stop(Recording *r)
{
    if (!r->active) return;
    if (!CloseGifFile(&r->gif)) return Fail(r, r->gif.error);
    std::string why;
    if (!PublishNumberedFile(&r->file, Pattern, &why)) {
        if (!KeepsUnpublishedFiles() || r->file.removed) return Fail(r, why);
        // The file is complete but cannot be renamed (a folder made read-only, say): it stays.
        CaptureLog(LOG_WARNING, "SYSTEM: GIF recording finished but kept as %s: %s", r->file.temp.c_str(), why.c_str());
        ShowCaptureNotice(("GIF RECORDING KEPT AS " + r->file.temp).c_str());
        return Reset(r);
    }
    CaptureLog(LOG_INFO, "SYSTEM: Finish animated GIF recording");
    Reset(r);
}

// A frame's share of the recording: a frame read back every 10th, a slice of encoding.
void Record(Recording *r)
{
    if (!r->active) return;
    if (PictureWidth() != r->width || PictureHeight() != r->height) {
        CaptureLog(LOG_INFO, "SYSTEM: Window resized to %ix%i: GIF recording ends, %s kept as it stands",
                   PictureWidth(), PictureHeight(), r->file.name.c_str());
        return Stop(r);
    }
    bool ok;
    if (r->frames++ % FramesPerCapture == 0) {  // the first at the start
        // The frame before must be done before its pixels are overwritten.
        ok = ContinueGifFrame(&r->gif, GifFrameSteps(&r->gif));
        if (ok) CopyFrame(r->pixels.data(), r->width, r->height);
        ok = ok && StartGifFrame(&r->gif, r->pixels.data() + (size_t)(r->height - 1) * (size_t)r->width * 4,
                                 -4L * r->width, GifBgra, CaptureDelayCs);
    } else {
        ok = ContinueGifFrame(&r->gif, SliceSteps(&r->gif));
    }
    if (!ok) return Fail(r, r->gif.error);
}

}  // namespace

bool OwnsGifRecording() { return RAYLIB_VERSION_MAJOR >= 6; }

bool ScreenRecordingActive() { return recording.active; }

void StartScreenRecording()
{
    Recording *r = &recording;
    if (r->active) return;
    NameLeftParts();
    r->width = PictureWidth();
    r->height = PictureHeight();
    try {
        r->pixels.assign((size_t)r->width * (size_t)r->height * 4, 0);
    } catch (const std::bad_alloc &) {
        return Fail(r, "not enough memory for its frames");
    }
    std::string why;
    int fd = CreateNumberedFile(&r->file, Pattern, &why);
    if (fd < 0) return Fail(r, why);
    if (!OpenGifFile(&r->gif, fd, r->width, r->height)) return Fail(r, r->gif.error);
    r->frames = 0;
    r->active = true;
    CaptureLog(LOG_INFO, "SYSTEM: Start animated GIF recording: %s", r->file.name.c_str());
}

void StopScreenRecording()
{
    try {
        Stop(&recording);
    } catch (const std::bad_alloc &) {
        Fail(&recording, "not enough memory to finish it");
    }
}

void RecordScreenFrame()
{
    try {
        Record(&recording);
    } catch (const std::bad_alloc &) {
        // The frames so far make the file.
        CaptureLog(LOG_WARNING, "SYSTEM: GIF recording ends: not enough memory for its next frame");
        StopScreenRecording();
    }
}

bool RecordingTakesFrame() { return recording.active && recording.frames % FramesPerCapture == 0; }

bool RecordingIndicatorShown() { return recording.active && (recording.frames / BlinkFrames) % 2 == 1; }

void DrawRecordingIndicator()
{
    if (RecordingIndicatorShown()) DrawCaptureMark("GIF RECORDING", 0);
}
