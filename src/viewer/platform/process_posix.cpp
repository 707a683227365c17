// The process set-up at start: standard descriptors, ignored signals, the allocator's
// threshold for large blocks, the signals that end the program as a close request does (and
// a thread that ends it when it does not end in time), and the log written by a thread of its
// own, so that a standard output nobody reads never stops a frame.
// SPDX-License-Identifier: Zlib
#include "process.h"

#include "frame_wait.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "messages.h"

namespace {

volatile sig_atomic_t endSignal = 0;
int signalPipe[2] = {-1, -1};  // the signal handler's word to the rescue thread

// The signals that end the program as a close request does; SIGQUIT (Control + \ in a
// terminal) too, so that it finishes the recording rather than dumping core.
const int EndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void NoteEndSignal(int signal)
{
    int saved = errno;
    if (endSignal == 0) {
        endSignal = signal;
        char byte = (char)signal;
        if (write(signalPipe[1], &byte, 1) < 0) {}
        WakeFrames();  // a still picture's frames wait for input: they end the program now
    }
    errno = saved;
}

// The log lines on their way out: a bounded queue that a thread of its own writes.
struct LogQueue {
    static constexpr size_t MaxBytes = 64 << 10;
    std::mutex lock;
    std::condition_variable changed;
    std::string waiting;  // lines not yet written
    bool writing = false; // the writer holds lines it took from waiting
    long dropped = 0;     // lines dropped since the count was last said
};

// Never destroyed: the writer may still be blocked in a write when the program ends.
LogQueue &logQueue = *new LogQueue;

bool WriteAll(int fd, const std::string &text)
{
    for (size_t done = 0; done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += (size_t)n;
    }
    return true;
}

void WriteLogLines()
{
    LogQueue &q = logQueue;
    std::unique_lock<std::mutex> hold(q.lock);
    for (;;) {
        q.changed.wait(hold, [&] { return !q.waiting.empty() || q.dropped > 0; });
        std::string text;
        text.swap(q.waiting);
        if (q.dropped > 0) {
            text += "WARNING: " +
                    Formatted(TranslatedPlural("SYSTEM: %ld log line was dropped: standard output did not take it",
                                               "SYSTEM: %ld log lines were dropped: standard output did not take them",
                                               (unsigned long)q.dropped),
                              q.dropped) +
                    "\n";
            q.dropped = 0;
        }
        q.writing = true;
        hold.unlock();
        bool written = WriteAll(1, text);
        hold.lock();
        q.writing = false;
        if (!written) q.dropped = 0;  // a closed output: nobody to tell
        q.changed.notify_all();
    }
}

// At the program's end, however it ends but _exit: the lines still waiting get half a second.
struct FlushAtEnd {
    ~FlushAtEnd() { FlushLog(500); }
} flushAtEnd;

// Waits for an end signal; gives the frames a second to end the program in order, then
// saves what can be saved without them within a third of a second more and ends it.
void RescueAfterSignal(void (*rescue)(double seconds))
{
    char byte;
    while (read(signalPipe[0], &byte, 1) < 0 && errno == EINTR) {}
    std::this_thread::sleep_for(std::chrono::seconds(1));
    if (rescue != nullptr) rescue(0.3);
    FlushLog(200);
    _exit(128 + endSignal);
}

}  // namespace

void PrepareProcess(void (*rescue)(double seconds))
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

    // The threads take none of the end signals: the frames' thread notes them.
    if (pipe2(signalPipe, O_CLOEXEC) != 0) signalPipe[0] = signalPipe[1] = -1;
    sigset_t all, before;
    sigemptyset(&all);
    for (int s : EndSignals) sigaddset(&all, s);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    std::thread(WriteLogLines).detach();
    if (signalPipe[0] >= 0) std::thread(RescueAfterSignal, rescue).detach();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);

    struct sigaction action = {};
    action.sa_handler = NoteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : EndSignals) {
        struct sigaction ignored;
        // A signal ignored from the start (nohup, a background job) stays ignored.
        if (sigaction(s, nullptr, &ignored) == 0 && ignored.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
}

int EndSignal() { return endSignal; }

void WriteLogLine(const char *line, size_t length)
{
    LogQueue &q = logQueue;
    std::lock_guard<std::mutex> hold(q.lock);
    if (q.waiting.size() + length > LogQueue::MaxBytes) {
        q.dropped++;
        return;
    }
    q.waiting.append(line, length);
    q.changed.notify_all();
}

void FlushLog(int waitMs)
{
    LogQueue &q = logQueue;
    std::unique_lock<std::mutex> hold(q.lock);
    q.changed.wait_for(hold, std::chrono::milliseconds(waitMs), [&] { return q.waiting.empty() && !q.writing; });
}

void SayOnStandardError(const char *text, int waitMs)
{
    // Written by a thread of its own, which a full pipe may hold for good.
    struct Said {
        std::mutex lock;
        std::condition_variable done;
        bool said = false;
    };
    auto said = std::make_shared<Said>();
    std::thread([said, line = std::string(text)] {
        WriteAll(2, line);
        std::lock_guard<std::mutex> hold(said->lock);
        said->said = true;
        said->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> hold(said->lock);
    said->done.wait_for(hold, std::chrono::milliseconds(waitMs), [&] { return said->said; });
}
