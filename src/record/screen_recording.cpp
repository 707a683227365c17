// The recording on the frames' side: a frame taken at the start and then every sixth of a
// second by the clock, each with the time it was on screen, so that the file plays as long as
// the recording took; the indicator blinks by the clock too. The writer encodes and writes.
// SPDX-License-Identifier: Zlib
#include "screen_recording.h"

#include <cmath>
#include <vector>

#include "capture_log.h"
#include "capture_marks.h"
#include "messages.h"
#include "picture_scale.h"
#include "raylib.h"

namespace {

constexpr double FrameEvery = 10.0 / 60;  // a frame into the file every sixth of a second ...
constexpr double Early = 0.5 / 60;        // ... and a frame this close to its time is on time
constexpr double BlinkSeconds = 15.0 / 60;  // the indicator is on and off this long each

struct Recording {
    int id = 0;  // the writer's; 0 while none runs
    int width = 0, height = 0;
    double start = 0;  // when its first frame was on screen
    double due = 0;    // when its next frame is
    bool framed = false;  // its first frame was taken
};

// A recording stopped before its first frame was read back: it takes this frame, then ends.
struct Unframed {
    int id;
    double start, endsAt;
};

Recording recording;
std::vector<Unframed> unframed;
double frameTime = 0;

}  // namespace

bool OwnsGifRecording() { return RAYLIB_VERSION_MAJOR >= 6; }

bool ScreenRecordingActive() { return recording.id != 0; }

void StartScreenRecording()
{
    if (ScreenRecordingActive()) return;
    int width = PictureWidth(), height = PictureHeight();
    if (width < 1 || height < 1) {
        CaptureLog(LOG_WARNING, Translated("SYSTEM: GIF recording not started: the window (%ix%i) is smaller than its scale of %i"),
                   GetScreenWidth(), GetScreenHeight(), PictureScale());
        return ShowCaptureNotice(Translated("GIF RECORDING FAILED"));
    }
    int id = OpenRecording(width, height);
    if (id == 0) return;
    recording = Recording{id, width, height, CaptureClock(), 0, false};
    recording.due = recording.start;
}

void StopScreenRecording()
{
    if (!ScreenRecordingActive()) return;
    double now = CaptureClock();
    if (recording.framed) CloseRecording(recording.id, now);
    else unframed.push_back(Unframed{recording.id, recording.start, now});
    recording = Recording{};
}

void FollowScreenRecording()
{
    frameTime = CaptureClock();
    if (!ScreenRecordingActive()) return;
    if (!RecordingGoesOn(recording.id)) {
        recording = Recording{};  // the writer said why
    } else if (PictureWidth() != recording.width || PictureHeight() != recording.height) {
        CloseRecording(recording.id, frameTime, PictureWidth(), PictureHeight());
        recording = Recording{};
    }
}

bool RecordingTakesFrame()
{
    return !unframed.empty() || (ScreenRecordingActive() && (!recording.framed || frameTime + Early >= recording.due));
}

void RecordScreenFrame(const FrameRead &frame)
{
    for (const Unframed &u : unframed) {
        AddRecordingFrame(u.id, frame, u.start);
        CloseRecording(u.id, u.endsAt);
    }
    unframed.clear();
    if (!ScreenRecordingActive() || !RecordingTakesFrame()) return;
    // A frame left out (its folder is slow) leaves the last one on longer.
    if (!recording.framed || RecordingHasRoom(recording.id))
        AddRecordingFrame(recording.id, frame, recording.framed ? frameTime : recording.start);
    recording.framed = true;
    while (recording.due <= frameTime + Early) recording.due += FrameEvery;
}

void RecordingLacksMemory()
{
    if (!ScreenRecordingActive() && unframed.empty()) return;
    CaptureLog(LOG_WARNING, "%s", Translated("SYSTEM: GIF recording ends: not enough memory for its next frame"));
    StopScreenRecording();
    for (const Unframed &u : unframed) CloseRecording(u.id, u.endsAt);
    unframed.clear();
}

bool RecordingIndicatorShown()
{
    return ScreenRecordingActive() && (long)std::floor((frameTime - recording.start) / BlinkSeconds) % 2 == 1;
}

void DrawRecordingIndicator()
{
    if (RecordingIndicatorShown()) DrawCaptureMark(Translated("GIF RECORDING"), 0);
}

double NextRecordingDeadline()
{
    if (!ScreenRecordingActive()) return HUGE_VAL;
    double blink = recording.start + (std::floor((frameTime - recording.start) / BlinkSeconds) + 1) * BlinkSeconds;
    return std::fmin(blink, recording.framed ? recording.due - Early : frameTime);
}
