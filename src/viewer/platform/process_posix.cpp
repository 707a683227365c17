// The process set-up at start: standard descriptors, ignored signals, the allocator's
// threshold for large blocks, and the signals that end the program as a close request does.
// SPDX-License-Identifier: Zlib
#include "process.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace {

volatile sig_atomic_t endSignal = 0;

void NoteEndSignal(int signal) { endSignal = signal; }

}  // namespace

void PrepareProcess()
{
    for (int fd = 0; fd <= 2; fd++)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free descriptor is this one.
            if (open("/dev/null", O_RDWR) < 0) break;
        }

    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);

    // Blocks of 1 MiB and more (a window's size of pixels) straight from the system and back
    // to it when freed. glibc would otherwise raise that threshold after the first such free
    // and keep them in its heap, where resizing the window leaves a few MiB more resident.
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif

    struct sigaction action = {};
    action.sa_handler = NoteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before;
        // A signal ignored from the start (nohup, a background job) stays ignored.
        if (sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
}

int EndSignal() { return endSignal; }

// The programs take no option of their own here.
bool TakePlatformOption(const char *) { return false; }
const char *PlatformOptionUsage() { return ""; }
const char *PlatformOptionHelp() { return ""; }
