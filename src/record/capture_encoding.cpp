// The capture writer's encoding half: each screenshot's frame to PNG, in the order of the
// presses, and each recording's frames to GIF, every frame with its delay from the clock once
// the time of the next one (or the recording's end) is known. What it encodes goes to the disk
// half as it comes; the pixels are let go once encoded.
// SPDX-License-Identifier: Zlib
#include <new>

#include "capture_writer_state.h"
#include "messages.h"

namespace {

// A web page's frame does this much: about a tenth of a screenshot, and a ninth of a
// recording's frame (one is read back every sixth of a second, ten frames at 60 a second).
constexpr int ShotRowsPerSlice = 100;
constexpr int RecordingSlicesPerFrame = 9;

// Under the lock: a recording the half can work on now: its file to open, a frame under way,
// a frame whose delay is known (the next one came, or the end did), or its end.
bool HasWork(const Recording &r)
{
    if (r.encoded || r.file->state == FileState::Failed) return false;
    return !r.opened || r.current.frame.pixels != nullptr || r.frames.size() >= 2 || r.closed;
}

std::shared_ptr<Recording> RecordingToEncode(Writer &w)
{
    for (const auto &r : w.recordings)
        if (HasWork(*r)) return r;
    return nullptr;
}

// Under the lock: the oldest screenshot not yet encoded, once it has its pixels.
std::shared_ptr<Shot> ShotToEncode(Writer &w)
{
    for (const auto &s : w.shots) {
        if (s->encoded) continue;
        return s->hasFrame ? s : nullptr;
    }
    return nullptr;
}

const uint8_t *TopRow(const FrameRead &f)
{
    return f.pixels->data() + (size_t)(f.height - 1) * (size_t)f.width * 4;
}

// Under the lock: what the encoder made goes to the disk, or, when it failed, the file is dropped.
void HandOn(Writer &w, const std::shared_ptr<DiskFile> &file, std::vector<uint8_t> bytes, bool ok,
            const std::string &error)
{
    if (!ok) PostDiskWork(w, DiskWork::Drop, file, {}, error.empty() ? Translated("cannot encode it") : error);
    else if (!bytes.empty()) PostDiskWork(w, DiskWork::Append, file, std::move(bytes));
}

// One step of a recording: its file opened, a frame started or continued, or its end.
void EncodeRecording(Writer &w, std::unique_lock<std::mutex> &hold, Recording *r, bool sliced)
{
    bool ok = true, end = false;
    if (!r->opened) {
        r->opened = true;
        hold.unlock();
        ok = OpenGifFile(&r->gif, r->width, r->height);
    } else if (r->current.frame.pixels == nullptr && r->frames.empty()) {
        end = true;
        bool framed = r->first >= 0;
        hold.unlock();
        ok = framed && CloseGifFile(&r->gif);
        if (!framed) r->gif.error = Translated("the program ended before its first frame was read");
    } else {
        bool start = r->current.frame.pixels == nullptr;
        int delay = 0;
        if (start) {
            r->current = r->frames.front();
            r->frames.pop_front();
            double next = r->frames.empty() ? r->endsAt : r->frames.front().shownAt;
            delay = FrameDelayCs(r->first, r->current.shownAt, next);
        }
        TimedFrame f = r->current;
        hold.unlock();
        int steps = GifFrameSteps(&r->gif);
        if (sliced) steps = (steps + RecordingSlicesPerFrame - 1) / RecordingSlicesPerFrame;
        if (start) ok = StartGifFrame(&r->gif, TopRow(f.frame), -4L * f.frame.width, GifBgra, delay);
        ok = ok && ContinueGifFrame(&r->gif, steps);
    }
    std::vector<uint8_t> bytes = TakeGifBytes(&r->gif);
    bool frameDone = !ok || GifFrameFinished(&r->gif);
    if (!ok) AbandonGifFile(&r->gif);
    hold.lock();
    if (frameDone) r->current = TimedFrame{};
    HandOn(w, r->file, std::move(bytes), ok, r->gif.error);
    if (end && ok) PostDiskWork(w, DiskWork::Finish, r->file);
    if (end || !ok) {
        r->encoded = true;
        r->frames.clear();
    }
}

// One step of a screenshot: the whole picture, or a slice of its rows.
void EncodeShot(Writer &w, std::unique_lock<std::mutex> &hold, Shot *s, bool sliced)
{
    bool open = !s->started;
    s->started = true;
    FrameRead f = s->frame;
    if (open) PostDiskWork(w, DiskWork::Create, s->file);
    hold.unlock();
    bool ok = !open || OpenPngFile(&s->png, f.width, f.height);
    ok = ok && AddPngRows(&s->png, TopRow(f), -4L * f.width, sliced ? ShotRowsPerSlice : f.height);
    bool done = ok && PngRowsDone(&s->png);
    if (done) ok = ClosePngFile(&s->png);
    std::vector<uint8_t> bytes = TakePngBytes(&s->png);
    if (!ok) AbandonPngFile(&s->png);
    hold.lock();
    HandOn(w, s->file, std::move(bytes), ok, s->png.error);
    if (done && ok) PostDiskWork(w, DiskWork::Finish, s->file);
    if (done || !ok) {
        s->encoded = true;
        s->frame = FrameRead{};
    }
}

// A step, with the half marked at work while it runs outside the lock; running out of memory
// drops the file (false then).
template <typename Step>
bool AtWork(Writer &w, std::unique_lock<std::mutex> &hold, const std::shared_ptr<DiskFile> &file, Step step)
{
    w.encoding = true;
    bool ok = true;
    try {
        step();
    } catch (const std::bad_alloc &) {
        if (!hold.owns_lock()) hold.lock();
        PostDiskWork(w, DiskWork::Drop, file, {}, Translated("not enough memory"));
        ok = false;
    }
    if (!hold.owns_lock()) hold.lock();
    w.encoding = false;
    w.changed.notify_all();
    return ok;
}

}  // namespace

bool EncodeSomeCapture(bool sliced)
{
    Writer &w = TheWriter();
    std::unique_lock<std::mutex> hold(w.lock);
    if (w.left) return false;
    bool did = false;
    if (std::shared_ptr<Recording> r = RecordingToEncode(w)) {
        did = true;
        if (!AtWork(w, hold, r->file, [&] { EncodeRecording(w, hold, r.get(), sliced); })) {
            AbandonGifFile(&r->gif);
            r->current = TimedFrame{};
            r->frames.clear();
            r->encoded = true;
        }
        if (!sliced || w.left) return true;
    }
    if (std::shared_ptr<Shot> s = ShotToEncode(w)) {
        did = true;
        if (!AtWork(w, hold, s->file, [&] { EncodeShot(w, hold, s.get(), sliced); })) {
            AbandonPngFile(&s->png);
            s->frame = FrameRead{};
            s->encoded = true;
        }
    }
    return did;
}

void AwaitEncodingWork(std::unique_lock<std::mutex> &hold)
{
    Writer &w = TheWriter();
    w.changed.wait(hold, [&] { return !w.left && (RecordingToEncode(w) != nullptr || ShotToEncode(w) != nullptr); });
}
