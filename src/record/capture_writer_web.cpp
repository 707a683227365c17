// The capture writer's two halves in a web page, which has no threads: at every frame a slice
// of the encoding (about a tenth of a screenshot, a ninth of a recording's frame), then the
// disk's operations, which go to memory and to the browser's downloads.
// SPDX-License-Identifier: Zlib
#include "capture_writer_state.h"

void WakeWriterHalves() {}

bool WriterHasThreads() { return false; }

void RunCaptureWriterSlice()
{
    EncodeSomeCapture(true);
    while (WriteSomeCapture()) {}
}
