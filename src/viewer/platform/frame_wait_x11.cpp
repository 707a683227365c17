// The still picture's wait on X11: poll on the window's X connection (the one its OpenGL
// context was made on, from which raylib's window layer reads its events), on the program's
// own connection that watches the window (display_check.h), and on a pipe that WakeFrames
// writes a byte into. Events already read into either connection's queue count as there.
// (src/draw/fast/mirrored_rules.h lists the rule read from raylib's window layer.)
// SPDX-License-Identifier: Zlib
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cmath>

#include "display_check.h"
#include "frame_wait.h"

namespace {

Display *windowDisplay = nullptr;
int wakePipe[2] = {-1, -1};

// The wait's time for poll: whole milliseconds, rounded up so that a deadline is never missed
// by less than one; -1 for good.
int PollTimeout(double seconds)
{
    if (!(seconds < 86400.0)) return -1;  // also infinite and not a number
    return seconds > 0 ? (int)std::ceil(seconds * 1000) : 0;
}

void EmptyWakePipe()
{
    char bytes[64];
    while (read(wakePipe[0], bytes, sizeof bytes) > 0) {}
}

}  // namespace

void PrepareFrameWait()
{
    windowDisplay = glXGetCurrentDisplay();
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
}

void WaitForFrameCause(double seconds)
{
    if (windowDisplay == nullptr || wakePipe[0] < 0) return;
    bool watchNews = false;
    int watch = WatchDescriptor(&watchNews);
    // XPending also sends what the program asked of the server, which may be waiting for it.
    if (!watchNews && XPending(windowDisplay) == 0) {
        pollfd fds[3] = {{wakePipe[0], POLLIN, 0}, {ConnectionNumber(windowDisplay), POLLIN, 0}, {watch, POLLIN, 0}};
        poll(fds, watch >= 0 ? 3 : 2, PollTimeout(seconds));  // a signal ends it too
    }
    EmptyWakePipe();
}

void WakeFrames()
{
    char byte = 1;
    if (wakePipe[1] >= 0 && write(wakePipe[1], &byte, 1) < 0) {}  // full: a wake is waiting already
}
