// What the capture writer's pieces share: the screenshots and recordings on their way, the
// disk's queue of operations, and the one lock over them. The frame-side calls and endings
// (capture_writer.cpp), the encoding half (capture_encoding.cpp) and the disk half
// (capture_disk.cpp) include it; nothing else does. How the halves run is one file per
// platform behind the last part of it.
// SPDX-License-Identifier: Zlib
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "capture_writer.h"
#include "gif_file.h"
#include "numbered_file.h"
#include "png_file.h"

// Where a file stands on the disk.
enum class FileState { Waiting, Open, Renaming, Done, Failed };

// One numbered file on its way. Its state, name and bytes waiting are guarded by the writer's
// lock; numbered and fd belong to the disk half alone.
struct DiskFile {
    bool gif = false;
    FileState state = FileState::Waiting;
    std::string name;        // once created
    size_t bytesWaiting = 0; // handed to the disk half, not yet written
    int resizedWidth = 0, resizedHeight = 0;  // a recording ended by a resize to that size
    NumberedFile numbered;
    int fd = -1;
};

struct Shot {
    FrameRead frame;  // until encoded
    bool hasFrame = false, encoded = false;
    std::shared_ptr<DiskFile> file = std::make_shared<DiskFile>();
    PngFile png;  // the encoding half's own
    bool started = false;
};

struct TimedFrame {
    FrameRead frame;
    double shownAt;
};

struct Recording {
    int id = 0;
    int width = 0, height = 0;
    std::shared_ptr<DiskFile> file = std::make_shared<DiskFile>();
    std::deque<TimedFrame> frames;  // not yet encoded, in order
    double first = -1;              // when the first frame was shown; -1 before it
    bool closed = false, encoded = false, leftOut = false;
    double endsAt = 0;
    // The encoding half's own: the file, and the frame under way with its pixels.
    GifFile gif;
    bool opened = false;
    TimedFrame current;
};

enum class DiskWork { Create, Append, Finish, Drop };

struct DiskOp {
    DiskWork work;
    std::shared_ptr<DiskFile> file;
    std::vector<uint8_t> bytes;  // Append
    std::string why;             // Drop
};

struct Writer {
    std::mutex lock;
    std::condition_variable changed;  // anything below changed
    std::list<std::shared_ptr<Shot>> shots;       // in the order of the presses, until written
    std::list<std::shared_ptr<Recording>> recordings;
    std::deque<DiskOp> disk;
    int nextId = 1;
    bool encoding = false, writing = false;  // a half is at work outside the lock
    bool stopped = false;   // the program ends: nothing new is taken
    bool left = false;      // what is not finished was named: nothing more is written
    bool folderGoneSaid = false;
    std::string notice;
};

// Never destroyed: a half may still be at work when the program ends.
Writer &TheWriter();

// Under the lock: a disk operation for the disk half.
void PostDiskWork(Writer &w, DiskWork work, const std::shared_ptr<DiskFile> &file, std::vector<uint8_t> bytes = {},
                  std::string why = "");

// Under the lock: true when nothing is left to encode or write.
bool WriterIdle(const Writer &w);

// Calls the frames' wake (WakeFramesOnCaptureNews), with the lock held or not.
void TellFramesOfNews();

// The halves' work, each step outside the lock but for what it takes and hands on: false when
// there was nothing to do. sliced: a slice only (a web page's frame), else the whole piece.
bool EncodeSomeCapture(bool sliced);
bool WriteSomeCapture();

// Under the lock given: waits until the half may have work (with threads only).
void AwaitEncodingWork(std::unique_lock<std::mutex> &hold);
void AwaitDiskWork(std::unique_lock<std::mutex> &hold);

// How the halves run: one file per platform (capture_writer_threads.cpp: a thread each, started
// at the first work; capture_writer_web.cpp: in slices at every frame).
void WakeWriterHalves();
bool WriterHasThreads();
