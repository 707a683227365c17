// The capture writer's two halves on a thread each, started with the first work and kept for
// the program's life: the encoding goes on while the disk waits on a slow folder.
// SPDX-License-Identifier: Zlib
#include <thread>

#include "capture_writer_state.h"

namespace {

bool started = false;  // guarded by the writer's lock

void EncodeForEver()
{
    for (;;) {
        if (EncodeSomeCapture(false)) continue;
        std::unique_lock<std::mutex> hold(TheWriter().lock);
        AwaitEncodingWork(hold);
    }
}

void WriteForEver()
{
    for (;;) {
        if (WriteSomeCapture()) continue;
        std::unique_lock<std::mutex> hold(TheWriter().lock);
        AwaitDiskWork(hold);
    }
}

}  // namespace

void WakeWriterHalves()
{
    if (started) return;
    started = true;
    std::thread(EncodeForEver).detach();
    std::thread(WriteForEver).detach();
}

bool WriterHasThreads() { return true; }

void RunCaptureWriterSlice() {}
