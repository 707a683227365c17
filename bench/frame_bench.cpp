// Frame benchmark: renders the real frames of both programs with no frame cap, each frame
// once the straightforward way (one raylib call per primitive) and once through the fast
// renderer the programs use, and prints one table row per setting: both times side by side,
// the speed-up, whether the two pictures are identical, and the CPU time of all threads.
//   ondalux-bench [--program ondalux|ondalux-fixed] [--frames N] [--only TEXT] [--size WxH]
//                 [--form fast|straightforward] [--no-header]
// --only and --size pick settings by name and window size; --form measures one form alone
// (for a profile of it). Run it on an X display; ./bench.sh starts one, and runs each program in a process of its
// own so that the memory column belongs to that program.
#include <GL/gl.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "canvas.h"
#include "fast_draw.h"
#include "fixed.h"
#include "frame.h"
#include "frame_check.h"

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

// CPU time of the whole process (every thread, Mesa's renderer threads too), in ms.
double CpuMs()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (double)(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (double)(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The peak resident memory of this process so far, in MiB.
double PeakMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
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

// The setting's frame from its slider values, up to EndDrawing.
void DrawSettingFrame(const BenchSetting &s, PanelLayout *fixedLayout)
{
    SliderValues values = s.values;
    switch (s.program) {
    case Empty:
        BeginDrawing();
        canvas::ClearBackground(RAYWHITE);
        break;
    case Resizable: DrawOndaluxFrame(&values); break;
    case Fixed: DrawFixedFrame(fixedLayout, &values); break;
    }
}

// One whole frame in the given form, presented.
void RunFrame(FrameForm form, const BenchSetting &s, PanelLayout *fixedLayout)
{
    DrawInForm(form, [&] { DrawSettingFrame(s, fixedLayout); });
    EndDrawing();
}

struct Times {
    std::vector<double> wall, cpu;
};

void Measure(FrameForm form, const BenchSetting &s, PanelLayout *fixedLayout, Times *t)
{
    double cpu0 = CpuMs();
    auto t0 = std::chrono::steady_clock::now();
    RunFrame(form, s, fixedLayout);
    t->wall.push_back(Ms(std::chrono::steady_clock::now() - t0));
    t->cpu.push_back(CpuMs() - cpu0);
}

double Mean(const std::vector<double> &v)
{
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0 : sum / (double)v.size();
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
    std::string size;  // all
    bool header = true;
    bool measure[2] = {true, true};  // straightforward, fast
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--program" && i + 1 < argc) program = argv[++i];
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--size" && i + 1 < argc) size = argv[++i];
        else if (a == "--no-header") header = false;
        else if (a == "--form" && i + 1 < argc) {
            std::string form = argv[++i];
            measure[Straightforward] = form == "straightforward";
            measure[Fast] = form == "fast";
        }
        else {
            std::fprintf(stderr, "usage: ondalux-bench [--program ondalux|ondalux-fixed] [--frames N] [--only TEXT] "
                                 "[--size WxH] [--form fast|straightforward] [--no-header]\n");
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
        std::printf("frames per setting and form: %d (after %d unmeasured), the two forms taking turns; times in ms, "
                    "medians unless marked p95; CPU: mean of all threads\n\n",
                    frames, warmup);
        std::printf("| program | size | setting | straightforward | p95 | fast | p95 | speed-up | pictures | "
                    "CPU straightforward | CPU fast | circle outlines | dots | lines | sine segments | rectangles | "
                    "texts | peak RSS MiB |\n");
        std::printf("|---|---|---|---:|---:|---:|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    }

    for (const BenchSetting &s : Settings) {
        // The floor rows go with the resizable program's run.
        const char *owner = ProgramName(s.program == Empty ? Resizable : s.program);
        if (program != nullptr && std::strcmp(program, owner) != 0) continue;
        if (only != nullptr && std::strstr(s.name, only) == nullptr) continue;
        if (!size.empty() && size != std::to_string(s.width) + "x" + std::to_string(s.height)) continue;
        if (!Resize(s.width, s.height)) {
            std::printf("| %s | %dx%d | %s | window could not be resized (display too small?) |\n",
                        ProgramName(s.program), s.width, s.height, s.name);
            continue;
        }

        // The two pictures, and what the scene drew.
        FramePixels straight = DrawAndRead(Straightforward, [&] { DrawSettingFrame(s, &fixedLayout); });
        EndDrawing();
        canvas::BeginList();
        DrawSettingFrame(s, &fixedLayout);
        const canvas::List &list = canvas::EndList();
        long counts[canvas::ItemKinds];
        for (int k = 0; k < canvas::ItemKinds; k++) counts[k] = list.count((canvas::ItemKind)k);
        DrawListFast(list);
        std::string same = CompareFrames(straight, ReadFrame());
        EndDrawing();

        Times straightTimes, fastTimes;
        for (int f = 0; f < warmup; f++) {
            if (measure[Straightforward]) RunFrame(Straightforward, s, &fixedLayout);
            if (measure[Fast]) RunFrame(Fast, s, &fixedLayout);
        }
        for (int f = 0; f < frames; f++) {
            if (measure[Straightforward]) Measure(Straightforward, s, &fixedLayout, &straightTimes);
            if (measure[Fast]) Measure(Fast, s, &fixedLayout, &fastTimes);
        }
        // A form not measured counts as taking no time.
        for (Times *t : {&straightTimes, &fastTimes})
            if (t->wall.empty()) t->wall = t->cpu = {0};
        double straightMs = Percentile(straightTimes.wall, 0.5), fastMs = Percentile(fastTimes.wall, 0.5);
        std::printf("| %s | %dx%d | %s | %.2f | %.2f | %.2f | %.2f | %.2f | %s | %.2f | %.2f | %ld | %ld | %ld | %ld | %ld | "
                    "%ld | %.1f |\n",
                    ProgramName(s.program), s.width, s.height, s.name, straightMs, Percentile(straightTimes.wall, 0.95),
                    fastMs, Percentile(fastTimes.wall, 0.95), straightMs / fastMs, same.c_str(), Mean(straightTimes.cpu),
                    Mean(fastTimes.cpu), counts[canvas::ItemCircleLines], counts[canvas::ItemCircle],
                    counts[canvas::ItemLine], counts[canvas::ItemLineV],
                    counts[canvas::ItemRectangle] + counts[canvas::ItemRectangleRec], counts[canvas::ItemText], PeakMiB());
        std::fflush(stdout);
    }
    CloseViewerWindow();
    return 0;
}
