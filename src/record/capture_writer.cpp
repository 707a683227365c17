// The capture writer's calls from the frames and from the program's endings: screenshots
// reserved and given their pixels within the budget, recordings opened, fed and closed, and
// the end, bounded or not, with what is not finished named.
// SPDX-License-Identifier: Zlib
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "capture_log.h"
#include "capture_writer_state.h"
#include "messages.h"
#include "raylib.h"

namespace {

// The bytes of the distinct pixel buffers among these frames.
template <typename Frames>
size_t PixelBytes(const Frames &frames)
{
    std::vector<const void *> seen;
    size_t bytes = 0;
    // Shots of one frame point at the same buffer, so its address decides whether it was counted:
    // three shots of one frame cost one picture, not three.
    for (const FrameRead *f : frames)
        if (f->pixels != nullptr && std::find(seen.begin(), seen.end(), f->pixels.get()) == seen.end()) {
            seen.push_back(f->pixels.get());
            bytes += f->pixels->size();
        }
    return bytes;
}

// What the screenshots hold: their frames not yet encoded (the one they wait for too) and their
// bytes not yet written.
size_t ShotBytes(const Writer &w)
{
    std::vector<const FrameRead *> frames;
    size_t bytes = 0;
    for (const auto &s : w.shots) {
        frames.push_back(&s->frame);
        bytes += s->file->bytesWaiting;
    }
    // Pixels still to be read back are counted ahead: 1728 x 972 x 4 is 6,718,464 bytes. Looking
    // at the last shot is enough, since a read-back fills every waiting shot at once and those
    // left waiting share the next one.
    if (!w.shots.empty() && !w.shots.back()->hasFrame) {
        const FrameRead &f = w.shots.back()->frame;
        bytes += (size_t)f.width * (size_t)f.height * 4;
    }
    return bytes + PixelBytes(frames);
}

// Under the lock: null once Tidy has taken the recording off the list, so callers must expect an
// id that no longer leads anywhere.
std::shared_ptr<Recording> Find(Writer &w, int id)
{
    for (const auto &r : w.recordings)
        if (r->id == id) return r;
    return nullptr;
}

int Hundredths(double seconds) { return (int)std::lround(std::max(0.0, seconds) * 100); }

// Under the lock: closes the recording at endsAt, after its last frame.
void Close(Recording *r, double endsAt)
{
    // The first close counts: StopCaptures passes over a recording that was already stopped, which
    // keeps its earlier end.
    if (r->closed) return;
    r->closed = true;
    // The encoder uses endsAt as the "next" time of the last frame, so it may not lie before that
    // frame. With a last frame at 12.4 and an end given as 12.3, endsAt becomes 12.4.
    double last = !r->frames.empty()                  ? r->frames.back().shownAt
                  : r->current.frame.pixels != nullptr ? r->current.shownAt
                                                       : r->first;
    r->endsAt = std::max(endsAt, last);
}

// Joins names as a person lists them: "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string> &items)
{
    std::string text;
    for (size_t i = 0; i < items.size(); i++)
        // TRANSLATORS: between the last two of a list of files ("a.png, b.png and c.gif").
        text += (i == 0 ? "" : i + 1 == items.size() ? Translated(" and ") : ", ") + items[i];
    return text;
}

// Atomic because the disk half may read it on another thread than the one that sets it; null means
// nobody is to be woken.
std::atomic<void (*)()> framesWake{nullptr};

}  // namespace

// The one state that the frames and both halves share. It is never destroyed, so a thread still at
// work while the program exits does not find its lock or lists torn down.
Writer &TheWriter()
{
    static Writer &writer = *new Writer;
    return writer;
}

// The caller holds the lock. The size is added before the bytes are moved away, and
// WriteSomeCapture subtracts the same size after the operation, so bytesWaiting also covers the
// bytes being written at the moment.
void PostDiskWork(Writer &w, DiskWork work, const std::shared_ptr<DiskFile> &file, std::vector<uint8_t> bytes,
                  std::string why)
{
    file->bytesWaiting += bytes.size();
    w.disk.push_back(DiskOp{work, file, std::move(bytes), std::move(why)});
    w.changed.notify_all();
}

void WakeFramesOnCaptureNews(void (*wake)()) { framesWake = wake; }

// WriteSomeCapture calls this with the writer's lock held, so the wake function must not call back
// into anything that takes that lock.
void TellFramesOfNews()
{
    if (void (*wake)() = framesWake.load()) wake();
}

// Under the lock. The two flags are needed beside the lists because a step runs outside the lock:
// an operation being written has already left w.disk.
bool WriterIdle(const Writer &w)
{
    return w.shots.empty() && w.recordings.empty() && w.disk.empty() && !w.encoding && !w.writing;
}

// A steady clock, so setting the system's time changes no frame delay or deadline. Only
// differences between its values mean anything.
double CaptureClock()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool ReserveScreenshot(int width, int height)
{
    Writer &w = TheWriter();
    std::lock_guard<std::mutex> hold(w.lock);
    if (w.stopped || (int)w.shots.size() >= MaxWaitingShots) return false;
    bool frameShared = !w.shots.empty() && !w.shots.back()->hasFrame;  // shots of one frame share its pixels
    size_t held = ShotBytes(w), bytes = (size_t)width * (size_t)height * 4;
    // With nothing held, a picture is accepted even if it alone exceeds the budget; otherwise a
    // very large window could never be captured. A shared frame adds nothing, as ShotBytes has
    // counted it already.
    if (!frameShared && held > 0 && held + bytes > MaxWaitingBytes) return false;
    auto shot = std::make_shared<Shot>();
    shot->frame.width = width;
    shot->frame.height = height;
    w.shots.push_back(shot);
    return true;
}

bool ScreenshotsWaitForFrame()
{
    Writer &w = TheWriter();
    std::lock_guard<std::mutex> hold(w.lock);
    return !w.shots.empty() && !w.shots.back()->hasFrame;
}

void GiveScreenshotsFrame(const FrameRead &frame)
{
    Writer &w = TheWriter();
    std::lock_guard<std::mutex> hold(w.lock);
    for (const auto &s : w.shots)
        if (!s->hasFrame) {
            s->frame = frame;
            s->hasFrame = true;
        }
    w.changed.notify_all();
    WakeWriterHalves();
}

// Shots without pixels can simply be erased: EncodeShot posts their Create only once they have a
// frame, so there is no file or disk work to undo.
void FailWaitingScreenshots(const char *why)
{
    Writer &w = TheWriter();
    int failed = 0;
    {
        std::lock_guard<std::mutex> hold(w.lock);
        for (auto s = w.shots.begin(); s != w.shots.end();)
            if (!(*s)->hasFrame) {
                s = w.shots.erase(s);
                failed++;
            } else {
                s++;
            }
        if (failed > 0) w.notice = Translated("SCREENSHOT FAILED");
        w.changed.notify_all();
    }
    // Waking and logging wait until the lock is released. Several failed shots share one notice
    // but get a line each in the log.
    if (failed > 0) TellFramesOfNews();
    for (int i = 0; i < failed; i++) CaptureLog(LOG_WARNING, Translated("SYSTEM: Screenshot failed, not saved: %s"), why);
}

int OpenRecording(int width, int height)
{
    Writer &w = TheWriter();
    std::lock_guard<std::mutex> hold(w.lock);
    if (w.stopped) return 0;
    auto r = std::make_shared<Recording>();
    r->id = w.nextId++;
    r->width = width;
    r->height = height;
    r->file->gif = true;
    w.recordings.push_back(r);
    // The file is created before any frame arrives, so it takes its number at the start of the
    // recording; a screenshot takes its own when its encoding starts.
    PostDiskWork(w, DiskWork::Create, r->file);
    WakeWriterHalves();
    return r->id;
}

bool RecordingGoesOn(int recording)
{
    Writer &w = TheWriter();
    std::lock_guard<std::mutex> hold(w.lock);
    std::shared_ptr<Recording> r = Find(w, recording);
    return r != nullptr && !r->closed && r->file->state != FileState::Failed;
}

bool RecordingHasRoom(int recording)
{
    Writer &w = TheWriter();
    std::lock_guard<std::mutex> hold(w.lock);
    std::shared_ptr<Recording> r = Find(w, recording);
    if (r == nullptr) return false;
    std::vector<const FrameRead *> frames = {&r->current.frame};
    for (const TimedFrame &f : r->frames) frames.push_back(&f.frame);
    size_t held = PixelBytes(frames) + r->file->bytesWaiting;
    // As with screenshots, one frame is accepted when nothing is held, whatever its size. The
    // budget is counted for this recording alone, without what the screenshots hold.
    bool room = held == 0 || held + (size_t)r->width * (size_t)r->height * 4 <= MaxWaitingBytes;
    // Said once for each recording, not at every frame left out.
    if (!room && !r->leftOut) {
        r->leftOut = true;
        CaptureLog(LOG_WARNING, "%s",
                   Translated("SYSTEM: GIF recording: its folder takes the frames more slowly than they come; the last "
                              "one kept shows longer until it catches up"));
    }
    return room;
}

void AddRecordingFrame(int recording, const FrameRead &frame, double shownAt)
{
    Writer &w = TheWriter();
    std::lock_guard<std::mutex> hold(w.lock);
    std::shared_ptr<Recording> r = Find(w, recording);
    if (r == nullptr || r->closed) return;
    // A negative first means that no frame has come yet, and EncodeRecording then fails the file
    // at its end, so shownAt must not be negative.
    if (r->first < 0) r->first = shownAt;
    r->frames.push_back(TimedFrame{frame, shownAt});
    w.changed.notify_all();
    WakeWriterHalves();
}

void CloseRecording(int recording, double endsAt, int resizedWidth, int resizedHeight)
{
    Writer &w = TheWriter();
    std::lock_guard<std::mutex> hold(w.lock);
    std::shared_ptr<Recording> r = Find(w, recording);
    if (r == nullptr || r->closed) return;
    // Set before the close, under the same lock: Finish reads them later, and a width above 0
    // makes it log that a resize ended the recording.
    r->file->resizedWidth = resizedWidth;
    r->file->resizedHeight = resizedHeight;
    Close(r.get(), endsAt);
    w.changed.notify_all();
    WakeWriterHalves();
}

// Both times are rounded from the recording's start, so rounding errors do not add up. Frames at
// 0, 1/6, 2/6 and 3/6 of a second fall on 0, 17, 33 and 50, giving delays of 17, 16 and 17;
// rounding each gap by itself would give 51 in all. The upper limit is what the GIF's 16-bit delay
// field holds.
int FrameDelayCs(double first, double shownAt, double nextAt)
{
    return std::clamp(Hundredths(nextAt - first) - Hundredths(shownAt - first), 0, 65535);
}

std::string TakeCaptureNotice()
{
    Writer &w = TheWriter();
    std::lock_guard<std::mutex> hold(w.lock);
    std::string notice;
    // The swap leaves the writer's notice empty, so each is shown once; one set before the last
    // was taken replaces it.
    notice.swap(w.notice);
    return notice;
}

void StopCaptures(double endsAt)
{
    Writer &w = TheWriter();
    {
        std::lock_guard<std::mutex> hold(w.lock);
        // Set under the same lock as the closes, so no recording or screenshot can slip in after
        // them.
        w.stopped = true;
        for (const auto &r : w.recordings) Close(r.get(), endsAt);
        w.changed.notify_all();
        WakeWriterHalves();
    }
    // Outside the block above, because it takes the same lock, which a thread cannot take twice.
    FailWaitingScreenshots(Translated("the program ended before its frame was read"));
}

// Negative seconds wait without limit; 0 does one slice and looks once. StopCaptures has to come
// first, since a recording still open keeps the writer from ever being idle.
bool WaitForCaptures(double seconds)
{
    Writer &w = TheWriter();
    auto deadline = std::chrono::steady_clock::now() +
                    std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                        std::chrono::duration<double>(std::max(0.0, seconds)));
    for (;;) {
        RunCaptureWriterSlice();
        std::unique_lock<std::mutex> hold(w.lock);
        if (WriterIdle(w)) return true;
        auto now = std::chrono::steady_clock::now();
        if (seconds >= 0 && now >= deadline) return false;
        // Without threads nobody else would do the work, so the loop goes straight on to the next
        // slice instead of sleeping.
        if (!WriterHasThreads()) continue;
        auto until = now + std::chrono::milliseconds(100);
        w.changed.wait_until(hold, seconds >= 0 ? std::min(until, deadline) : until);
    }
}

bool CapturesUnderWay()
{
    Writer &w = TheWriter();
    std::lock_guard<std::mutex> hold(w.lock);
    // A notice not yet taken counts too, so a failure still reaches the screen after the last file
    // is over.
    return !WriterIdle(w) || !w.notice.empty();
}

std::string CapturesInWriting()
{
    Writer &w = TheWriter();
    std::lock_guard<std::mutex> hold(w.lock);
    // A file has a name here only once it is created; the others are counted by kind and come
    // last, as in "screenshot000.png, screenrec000.gif and 2 screenshots".
    std::vector<std::string> named;
    int shots = 0, recordings = 0;
    for (const auto &s : w.shots)
        if (s->file->name.empty()) shots++;
        else named.push_back(s->file->name);
    for (const auto &r : w.recordings)
        if (r->file->name.empty()) recordings++;
        else named.push_back(r->file->name);
    if (shots > 0) named.push_back(Formatted(TranslatedPlural("a screenshot", "%d screenshots", (unsigned long)shots), shots));
    if (recordings > 0)
        named.push_back(
            Formatted(TranslatedPlural("a GIF recording", "%d GIF recordings", (unsigned long)recordings), recordings));
    return Listed(named);
}

void LeaveUnfinishedCaptures()
{
    Writer &w = TheWriter();
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> hold(w.lock);
        if (w.left) return;
        // From here neither half starts another step. Finish checks this flag under the same lock
        // before it sets Renaming, so a file reported as left under its .part name is not renamed
        // afterwards.
        w.left = true;
        auto say = [&](const DiskFile &f) {
            const char *name = f.name.c_str();
            if (f.state == FileState::Done || f.state == FileState::Failed) return;
            if (f.state == FileState::Waiting)
                lines.push_back(f.gif ? Translated("SYSTEM: GIF recording not saved: the program ended before it was written")
                                      : Translated("SYSTEM: Screenshot not saved: the program ended before it was written"));
            else if (f.state == FileState::Renaming)
                lines.push_back(Formatted(f.gif ? Translated("SYSTEM: GIF recording %s: the program ended while %s.part "
                                                             "was renamed to it")
                                                : Translated("SYSTEM: Screenshot %s: the program ended while %s.part was "
                                                             "renamed to it"),
                                          name, name));
            else
                lines.push_back(Formatted(f.gif ? Translated("SYSTEM: GIF recording not finished: the program ended "
                                                             "while it was written; left as %s.part")
                                                : Translated("SYSTEM: Screenshot not finished: the program ended while "
                                                             "it was written; left as %s.part"),
                                          name));
        };
        for (const auto &s : w.shots) say(*s->file);
        for (const auto &r : w.recordings) say(*r->file);
        w.changed.notify_all();
    }
    // Logged after the lock is released, from texts made while the states could not change.
    for (const std::string &line : lines) CaptureLog(LOG_WARNING, "%s", line.c_str());
}
