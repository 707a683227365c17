// The capture writer's disk half: every file created under its first free number, written as
// its bytes come, and renamed when complete, one operation at a time in the order they were
// handed on; each file's lines in the log, and a failure's notice for the screen.
// SPDX-License-Identifier: Zlib
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "capture_log.h"
#include "capture_writer_state.h"
#include "messages.h"
#include "raylib.h"

namespace {

const char *const ShotPattern = "screenshot%03i.png";
const char *const RecordingPattern = "screenrec%03i.gif";

const char *PatternOf(const DiskFile &f) { return f.gif ? RecordingPattern : ShotPattern; }

// Temporary files of recordings and screenshots that no running program writes, each for
// what it is; looked at when a recording starts.
void NameLeftParts()
{
    for (const LeftPart &part : LeftParts({RecordingPattern, ShotPattern})) {
        const char *name = part.name.c_str();
        if (part.kind == LeftPart::Unfinished)
            CaptureLog(LOG_WARNING, Translated("SYSTEM: %s was left unfinished by a program that no longer runs; not touched"),
                       name);
        else if (part.kind == LeftPart::Complete)
            CaptureLog(LOG_WARNING, Translated("SYSTEM: %s is complete, kept as .part by an earlier run; rename it to keep it"),
                       name);
        else
            CaptureLog(LOG_WARNING, Translated("SYSTEM: %s is not a regular file; its number is skipped, not touched"), name);
    }
}

bool WriteAll(int fd, const std::vector<uint8_t> &bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += (size_t)n;
    }
    return true;
}

std::string Reason(const char *what) { return std::string(what) + ": " + std::strerror(errno); }

void CloseDescriptor(DiskFile *f)
{
    if (f->fd >= 0) close(f->fd);
    f->fd = -1;
}

// Ends a file that cannot be finished: says why (the start folder's removal once for all),
// leaves nothing behind where it can, and names what it must leave.
void Fail(Writer &w, DiskFile *f, const std::string &why)
{
    CloseDescriptor(f);
    std::string left, removeWhy;
    if (!f->numbered.temp.empty() && !RemoveNumberedFile(&f->numbered, &removeWhy))
        left = Formatted(Translated("; %s is left behind: %s"), f->numbered.temp.c_str(), removeWhy.c_str());
    else if (f->numbered.temp.empty())
        ReleaseNumberedFile(&f->numbered);
    bool gone = f->numbered.folderGone, sayGone;
    {
        std::lock_guard<std::mutex> hold(w.lock);
        sayGone = gone && !w.folderGoneSaid;
        w.folderGoneSaid = w.folderGoneSaid || gone;
        f->state = FileState::Failed;
        w.notice = f->gif ? Translated("GIF RECORDING FAILED") : Translated("SCREENSHOT FAILED");
    }
    if (sayGone)
        CaptureLog(LOG_WARNING, "%s",
                   Translated("SYSTEM: The folder the program started in was removed: screenshots and recordings can "
                              "no longer be saved"));
    if (gone) return;
    const char *name = f->numbered.name.c_str();
    if (f->numbered.name.empty())
        CaptureLog(LOG_WARNING, f->gif ? Translated("SYSTEM: GIF recording failed, not saved: %s%s")
                                       : Translated("SYSTEM: Screenshot failed, not saved: %s%s"),
                   why.c_str(), left.c_str());
    else
        CaptureLog(LOG_WARNING, f->gif ? Translated("SYSTEM: GIF recording failed, %s not saved: %s%s")
                                       : Translated("SYSTEM: Screenshot failed, %s not saved: %s%s"),
                   name, why.c_str(), left.c_str());
}

void Create(Writer &w, DiskFile *f)
{
    if (f->gif) NameLeftParts();
    std::string why;
    f->fd = CreateNumberedFile(&f->numbered, PatternOf(*f), &why);
    if (f->fd < 0) return Fail(w, f, why);
    {
        std::lock_guard<std::mutex> hold(w.lock);
        f->name = f->numbered.name;
        f->state = FileState::Open;
    }
    if (f->gif) CaptureLog(LOG_INFO, Translated("SYSTEM: Start animated GIF recording: %s"), f->numbered.name.c_str());
}

void Append(Writer &w, DiskFile *f, const std::vector<uint8_t> &bytes)
{
    if (!WriteAll(f->fd, bytes))
        Fail(w, f, Reason(f->gif ? Translated("cannot write a frame") : Translated("cannot write the picture")));
}

// Gives the complete file its name. A recording that cannot be renamed stays as .part, named
// as this run's.
void Finish(Writer &w, DiskFile *f)
{
    int closed = close(f->fd);
    f->fd = -1;
    if (closed != 0)
        return Fail(w, f, Reason(f->gif ? Translated("cannot finish the GIF") : Translated("cannot finish the picture")));
    if (f->resizedWidth > 0)
        CaptureLog(LOG_INFO, Translated("SYSTEM: Window resized to %ix%i: GIF recording ends, %s kept as it stands"),
                   f->resizedWidth, f->resizedHeight, f->numbered.name.c_str());
    {
        std::lock_guard<std::mutex> hold(w.lock);
        if (w.left) return;  // the program ends: the part stays, as the log said
        f->state = FileState::Renaming;
    }
    std::string why;
    if (!PublishNumberedFile(&f->numbered, PatternOf(*f), &why)) {
        if (!f->gif || !KeepsUnpublishedFiles() || f->numbered.removed || f->numbered.folderGone) return Fail(w, f, why);
        CaptureLog(LOG_WARNING, Translated("SYSTEM: GIF recording finished but kept as %s: %s"), f->numbered.temp.c_str(),
                   why.c_str());
        KeepNumberedFileHeld(&f->numbered);
        std::lock_guard<std::mutex> hold(w.lock);
        w.notice = Formatted(Translated("GIF RECORDING KEPT AS %s"), f->numbered.temp.c_str());
        f->state = FileState::Done;
        return;
    }
    if (f->gif) CaptureLog(LOG_INFO, "%s", Translated("SYSTEM: Finish animated GIF recording"));
    else CaptureLog(LOG_INFO, Translated("SYSTEM: [%s] Screenshot taken successfully"), f->numbered.name.c_str());
    std::lock_guard<std::mutex> hold(w.lock);
    f->name = f->numbered.name;
    f->state = FileState::Done;
}

void Do(Writer &w, const DiskOp &op)
{
    DiskFile *f = op.file.get();
    bool open;
    {
        std::lock_guard<std::mutex> hold(w.lock);
        open = f->state == FileState::Open;
    }
    switch (op.work) {
    case DiskWork::Create: return Create(w, f);
    case DiskWork::Append: return open ? Append(w, f, op.bytes) : void();
    case DiskWork::Finish: return open ? Finish(w, f) : void();
    case DiskWork::Drop: return open ? Fail(w, f, op.why) : void();
    }
}

// Under the lock: what is written or given up leaves the lists; a failed recording's frames
// are let go.
void Tidy(Writer &w)
{
    auto over = [](const DiskFile &f) { return f.state == FileState::Done || f.state == FileState::Failed; };
    w.shots.remove_if([&](const std::shared_ptr<Shot> &s) { return over(*s->file); });
    for (const auto &r : w.recordings)
        if (r->file->state == FileState::Failed) r->frames.clear();
    w.recordings.remove_if([&](const std::shared_ptr<Recording> &r) {
        return over(*r->file) && (r->encoded || r->file->state == FileState::Failed);
    });
}

}  // namespace

bool WriteSomeCapture()
{
    Writer &w = TheWriter();
    std::unique_lock<std::mutex> hold(w.lock);
    if (w.left || w.disk.empty()) return false;
    DiskOp op = std::move(w.disk.front());
    w.disk.pop_front();
    w.writing = true;
    hold.unlock();
    Do(w, op);
    hold.lock();
    op.file->bytesWaiting -= op.bytes.size();
    w.writing = false;
    bool over = op.file->state == FileState::Done || op.file->state == FileState::Failed;
    if (over || !w.notice.empty()) TellFramesOfNews();
    Tidy(w);
    w.changed.notify_all();
    return true;
}

void AwaitDiskWork(std::unique_lock<std::mutex> &hold)
{
    Writer &w = TheWriter();
    w.changed.wait(hold, [&] { return !w.left && !w.disk.empty(); });
}
