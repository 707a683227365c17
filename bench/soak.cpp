// Soak run: drives a real ondalux on $DISPLAY for a while with random slider drags and
// window resizes, and reports its resident memory at the start, after warm-up and at the
// end. Fails when it grows by more than 1 MiB after warm-up, or when the program dies.
//   ondalux-soak PROGRAM [SECONDS]
// SPDX-License-Identifier: Zlib
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "xharness.h"

void SliderRows(int width, int height, int *left, int *right, int rows[3]);

namespace {

double RssMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return -1;
}

// Brings the program to one fixed state before a reading, since resident memory follows the
// window size and the amount drawn: the start size, and every slider at its left end.
double SettledRss(Display *x, Window w, RunningProgram &program)
{
    ResizeWindow(x, w, 1728, 972);
    SleepMs(300);
    int left, right, rows[3];
    SliderRows(1728, 972, &left, &right, rows);
    for (int row : rows) Drag(x, w, (left + right) / 2, row, 0, row);
    SleepMs(1000);
    return RssMiB(program.pid);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: ondalux-soak PROGRAM [SECONDS]\n");
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 120;
    const double warmupSeconds = seconds / 6;
    const char *title = "Ondalux in C - Raylib / Raygui";

    Display *x = XOpenDisplay(nullptr);
    if (x == nullptr) {
        std::fprintf(stderr, "ondalux-soak: no display\n");
        return 1;
    }
    const char *display = std::getenv("DISPLAY");
    RunningProgram program;
    if (!program.start(argv[1], display != nullptr ? display : "")) return 1;
    Window w = FindWindowByTitle(x, title, 10000);
    if (w == 0) {
        std::fprintf(stderr, "ondalux-soak: no window; output:\n%s", program.log().c_str());
        return 1;
    }
    SleepMs(500);
    double start = SettledRss(x, w, program), afterWarmup = -1;
    std::printf("soak: %.0f s of random drags and resizes; each reading at 1728 x 972 with every slider at its left end\n",
                seconds);
    std::printf("soak: RSS at start %.1f MiB\n", start);

    std::mt19937 random(12345);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int width = 1728, height = 972, drags = 0, resizes = 0;
    auto began = std::chrono::steady_clock::now();
    for (;;) {
        double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (elapsed >= seconds) break;
        if (afterWarmup < 0 && elapsed >= warmupSeconds) {
            afterWarmup = SettledRss(x, w, program);
            width = 1728;
            height = 972;
            std::printf("soak: RSS after %.0f s of warm-up %.1f MiB\n", elapsed, afterWarmup);
        }
        if (!program.running()) {
            std::printf("soak: the program ended during the run (wait status %d)\n", program.status);
            return 1;
        }
        if (pick(0, 3) == 0) {
            width = pick(1, 1900);
            height = pick(1, 1150);
            ResizeWindow(x, w, width, height);
            SleepMs(100);
            resizes++;
        } else {
            int left, right, rows[3];
            SliderRows(width, height, &left, &right, rows);
            int row = rows[pick(0, 2)];
            Drag(x, w, pick(left, std::max(left, right)), row, pick(0, std::max(0, width - 1)), row);
            drags++;
        }
    }
    double end = SettledRss(x, w, program);
    if (afterWarmup < 0) afterWarmup = start;
    double growth = end - afterWarmup;
    std::printf("soak: %d drags, %d resizes; RSS at the end %.1f MiB, growth after warm-up %+.2f MiB\n", drags,
                resizes, end, growth);
    program.kill();
    XCloseDisplay(x);
    if (growth > 1.0) {
        std::printf("soak: FAILED, resident memory grew by more than 1 MiB after warm-up\n");
        return 1;
    }
    std::printf("soak: passed\n");
    return 0;
}
