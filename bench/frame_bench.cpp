// Frame benchmark: renders the real frames of both programs, with no frame cap, for a
// fixed number of frames per setting, and prints one table row per setting.
//   ondalux-bench [--program ondalux|ondalux-fixed] [--frames N] [--only TEXT] [--no-header]
// Run it on an X display; ./bench.sh starts one, and runs each program in a process of its
// own so that the memory columns belong to that program.
#include <GL/gl.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "draw_counts.h"
#include "fixed.h"
#include "frame.h"

namespace {

enum Program { Empty, Resizable, Fixed };

struct BenchSetting {
    const char *name;
    Program program;
    int width, height;
    SliderValues values;
};

const BenchSetting Settings[] = {
    {"empty frame (clear only)", Empty, 1728, 972, {50, 75, 90}},
    {"default", Resizable, 1728, 972, {50, 75, 90}},
    {"lambda 10, D 150, winkel 45", Resizable, 1728, 972, {10, 150, 45}},
    {"lambda 10, D 150, winkel 90", Resizable, 1728, 972, {10, 150, 90}},
    {"lambda 10, D 150, winkel 135", Resizable, 1728, 972, {10, 150, 135}},
    {"lambda 85, D 0", Resizable, 1728, 972, {85, 0, 90}},
    {"empty frame (clear only)", Empty, 3840, 2160, {50, 75, 90}},
    {"default", Resizable, 3840, 2160, {50, 75, 90}},
    {"lambda 10, D 150, winkel 45", Resizable, 3840, 2160, {10, 150, 45}},
    {"lambda 10, D 150, winkel 90", Resizable, 3840, 2160, {10, 150, 90}},
    {"lambda 10, D 150, winkel 135", Resizable, 3840, 2160, {10, 150, 135}},
    {"lambda 85, D 0", Resizable, 3840, 2160, {85, 0, 90}},
    {"default", Fixed, 1728, 972, {50, 75, 90}},
    {"lambda 10, D 150, winkel 45", Fixed, 1728, 972, {10, 150, 45}},
    {"lambda 10, D 150, winkel 90", Fixed, 1728, 972, {10, 150, 90}},
    {"lambda 10, D 150, winkel 135", Fixed, 1728, 972, {10, 150, 135}},
    {"lambda 85, D 0", Fixed, 1728, 972, {85, 0, 90}},
};

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    size_t i = (size_t)(p * (double)(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// A memory figure of this process from /proc (VmRSS now, VmHWM the peak so far), in MiB.
double MemoryMiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}

const char *ProgramName(Program p) { return p == Empty ? "(floor)" : p == Fixed ? "ondalux-fixed" : "ondalux"; }

// Resizes the window and waits for raylib to report the new size.
bool Resize(int width, int height)
{
    if (GetScreenWidth() == width && GetScreenHeight() == height) return true;
    SetWindowSize(width, height);
    for (int i = 0; i < 120 && (GetScreenWidth() != width || GetScreenHeight() != height); i++) {
        BeginDrawing();
        EndDrawing();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return GetScreenWidth() == width && GetScreenHeight() == height;
}

void DrawBenchFrame(const BenchSetting &s, PanelLayout *fixedLayout, SliderValues *values)
{
    switch (s.program) {
    case Empty:
        BeginDrawing();
        ClearBackground(RAYWHITE);
        break;
    case Resizable: DrawOndaluxFrame(values); break;
    case Fixed: DrawFixedFrame(fixedLayout, values); break;
    }
}

void PrintMachine()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line, model = "unknown";
    while (std::getline(cpuinfo, line))
        if (line.rfind("model name", 0) == 0) { model = line.substr(line.find(':') + 2); break; }
    cpu_set_t cpus;
    int usable = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
    std::printf("machine: %d of %u cores usable, %s; OpenGL renderer: %s\n", usable, std::thread::hardware_concurrency(),
                model.c_str(), (const char *)glGetString(GL_RENDERER));
}

}  // namespace

int main(int argc, char **argv)
{
    int frames = 100;
    const char *program = nullptr;  // all
    const char *only = nullptr;
    bool header = true;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--program" && i + 1 < argc) program = argv[++i];
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--no-header") header = false;
        else {
            std::fprintf(stderr, "usage: ondalux-bench [--program ondalux|ondalux-fixed] [--frames N] [--only TEXT] [--no-header]\n");
            return 2;
        }
    }
    const int warmup = 5;

    if (CheckDisplay() == DisplayMissing) {
        std::fprintf(stderr, "ondalux-bench: no display reachable (run it through ./bench.sh)\n");
        return 1;
    }
    SetTraceLogLevel(LOG_WARNING);
    if (!OpenViewerWindow(1728, 972, FLAG_WINDOW_RESIZABLE)) return 1;
    PanelLayout fixedLayout = LayoutFixedPanel(1728, 972);
    if (header) {
        PrintMachine();
        std::printf("frames per setting: %d (after %d unmeasured); times in ms, medians unless marked p95\n\n", frames,
                    warmup);
        std::printf("| program | size | setting | frames | frame | frame p95 | scene | present | circle outlines | dots | "
                    "lines | sine segments | rectangles | texts | RSS MiB | peak RSS MiB |\n");
        std::printf("|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    }

    for (const BenchSetting &s : Settings) {
        // The floor rows go with the resizable program's run.
        const char *owner = ProgramName(s.program == Empty ? Resizable : s.program);
        if (program != nullptr && std::strcmp(program, owner) != 0) continue;
        if (only != nullptr && std::strstr(s.name, only) == nullptr) continue;
        if (!Resize(s.width, s.height)) {
            std::printf("| %s | %dx%d | %s | window could not be resized (display too small?) |\n",
                        ProgramName(s.program), s.width, s.height, s.name);
            continue;
        }
        SliderValues values = s.values;
        std::vector<double> total, scene, present;
        long counts[CountedKinds] = {};
        for (int f = 0; f < warmup + frames; f++) {
            std::memset(drawCounts, 0, sizeof drawCounts);
            auto t0 = std::chrono::steady_clock::now();
            DrawBenchFrame(s, &fixedLayout, &values);
            auto t1 = std::chrono::steady_clock::now();
            EndDrawing();
            auto t2 = std::chrono::steady_clock::now();
            if (f < warmup) continue;
            total.push_back(Ms(t2 - t0));
            scene.push_back(Ms(t1 - t0));
            present.push_back(Ms(t2 - t1));
            std::memcpy(counts, drawCounts, sizeof counts);
        }
        std::printf("| %s | %dx%d | %s | %d | %.2f | %.2f | %.2f | %.2f | %ld | %ld | %ld | %ld | %ld | %ld | %.1f | %.1f |\n",
                    ProgramName(s.program), s.width, s.height, s.name, frames, Percentile(total, 0.5), Percentile(total, 0.95),
                    Percentile(scene, 0.5), Percentile(present, 0.5), counts[CountCircleLines], counts[CountCircle],
                    counts[CountLine], counts[CountLineV], counts[CountRectangle] + counts[CountRectangleRec],
                    counts[CountText], MemoryMiB("VmRSS:"), MemoryMiB("VmHWM:"));
        std::fflush(stdout);
    }
    CloseWindow();
    return 0;
}
