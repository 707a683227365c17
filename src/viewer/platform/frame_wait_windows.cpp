// The still picture's wait on Windows: the frames' thread waits for a message in its queue
// (raylib's window layer reads the window's messages there, on this thread) or for an event
// that WakeFrames sets. A message already in the queue counts as there.
// SPDX-License-Identifier: Zlib
#include <windows.h>

#include <cmath>

#include "frame_wait.h"

namespace {

HANDLE wake = nullptr;  // an automatically reset event

// The wait's time in whole milliseconds, rounded up; INFINITE for good.
DWORD WaitTimeout(double seconds)
{
    if (!(seconds < 86400.0)) return INFINITE;  // also infinite and not a number
    return seconds > 0 ? (DWORD)std::ceil(seconds * 1000) : 0;
}

}  // namespace

void PrepareFrameWait()
{
    if (wake == nullptr) wake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
}

void WaitForFrameCause(double seconds)
{
    if (wake == nullptr) return;
    MsgWaitForMultipleObjectsEx(1, &wake, WaitTimeout(seconds), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void WakeFrames()
{
    if (wake != nullptr) SetEvent(wake);
}
