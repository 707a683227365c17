// Frame benchmark: renders the real frames of both programs with no frame cap, each frame
// once the straightforward way (one raylib call per primitive) and once through the fast
// renderer the programs use, and prints one table row per setting: both times side by side,
// the speed-up, whether the two pictures are identical, and the CPU time of all threads.
// With --record-frames N, it prints instead a table of frames while a GIF recording runs, N
// of them, for the default and the heaviest setting: the frames read back, and the frames
// between that encode a slice each.
//   ondalux-bench [--program ondalux|ondalux-fixed] [--frames N] [--only TEXT] [--size WxH]
//                 [--form fast|straightforward] [--record-frames N] [--no-header]
// --only and --size pick settings by name and window size; --form measures one form alone
// (for a profile of it). Run it on an X display; ./bench.sh starts one, and runs each program in a process of its
// own so that the memory column belongs to that program.
// SPDX-License-Identifier: Zlib
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "canvas.h"
#include "fast_draw.h"
#include "fixed.h"
#include "frame.h"
#include "frame_check.h"
#include "picture_scale.h"
#include "screen_recording.h"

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

// The setting's frame from its slider values, after BeginDrawing and up to EndDrawing.
void DrawSettingFrame(const BenchSetting &s, PanelLayout *fixedLayout)
{
    SliderValues values = s.values;
    switch (s.program) {
    case Empty:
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

// Frames of a setting while a GIF recording runs, as the programs draw them, the Winkel slider
// swept to and fro about the setting so that every frame changes (a still picture is not
// drawn at all); the file goes into the current folder. Prints one row.
void MeasureRecording(const BenchSetting &s, PanelLayout *fixedLayout, int frames)
{
    // Frames as the programs run them; the recording reads one back every sixth of a second, and
    // its writer encodes and writes it on threads of its own.
    int frame = 0;
    auto viewerFrameMs = [&] {
        BenchSetting swept = s;
        swept.values.valueWinkel += (float)(frame++ % 37 - 18);
        auto t0 = std::chrono::steady_clock::now();
        BeginViewerFrame();
        DrawSettingFrame(swept, fixedLayout);
        EndViewerFrame();
        return Ms(std::chrono::steady_clock::now() - t0);
    };
    std::vector<double> plain, readBack, between;
    for (int f = 0; f < 100; f++) {
        double ms = viewerFrameMs();
        if (f >= 5) plain.push_back(ms);
    }
    StartScreenRecording();
    if (!ScreenRecordingActive()) {
        std::printf("| %s | %s | recording could not start |\n", ProgramName(s.program), s.name);
        return;
    }
    for (double due = CaptureClock(); frames > 0; frames--) {
        bool takes = CaptureClock() >= due;  // as the recording's own clock takes its frames
        if (takes) due += 1.0 / 6;
        double ms = viewerFrameMs();
        (takes ? readBack : between).push_back(ms);
    }
    if (readBack.empty() || between.empty()) return;
    auto t0 = std::chrono::steady_clock::now();
    StopScreenRecording();
    WaitForCaptures(-1);
    double stopMs = Ms(std::chrono::steady_clock::now() - t0);
    std::ifstream gif("screenrec000.gif", std::ios::binary | std::ios::ate);
    double kib = gif ? (double)gif.tellg() / 1024.0 : 0;
    std::remove("screenrec000.gif");
    auto worst = [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); };
    std::printf("| %s | %s | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %.2f | %zu | %.1f |\n", ProgramName(s.program),
                s.name, Percentile(plain, 0.5), Percentile(plain, 0.95), worst(plain), Percentile(readBack, 0.5), worst(readBack),
                Percentile(between, 0.5), worst(between), stopMs, readBack.size(), kib / (double)readBack.size());
    std::fflush(stdout);
}

// The recording table: the default and the heaviest setting of the programs' own size.
void RecordingTable(bool header, int frames, const std::function<bool(const BenchSetting &)> &picked,
                    PanelLayout *fixedLayout)
{
    if (!OwnsGifRecording()) {
        std::printf("raylib %s records GIFs itself: no recording table\n", RAYLIB_VERSION);
        return;
    }
    if (header) {
        std::printf("GIF recording (Left Control + F12), %d frames per row, fast form, Winkel swept by up to 18 degrees "
                    "about the setting: a frame is read back every sixth of a second, its writer encodes it on a "
                    "thread of its own; stop: until the file is written; times in ms\n\n",
                    frames);
        std::printf("| program | setting | frame without recording | p95 | worst | read-back frame | worst | frame between | "
                    "worst | stop | frames in file | KiB per frame in file |\n");
        std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    }
    for (const BenchSetting &s : Settings) {
        bool chosen = std::strcmp(s.name, "default") == 0 || std::strcmp(s.name, "lambda 10, D 150, winkel 90") == 0;
        // At a desktop scale above 1 (ONDALUX_SCALE) the window holds the picture magnified.
        int scale = PictureScale();
        if (!picked(s) || !chosen || s.program == Empty || s.width != 1728 ||
            !ResizeWindowTo(s.width * scale, s.height * scale))
            continue;
        MeasureRecording(s, fixedLayout, frames);
    }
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
    int depthBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    std::printf("machine: %d of %u cores usable, %s; OpenGL renderer: %s; window depth buffer: %d bits\n", usable,
                std::thread::hardware_concurrency(), model.c_str(), (const char *)glGetString(GL_RENDERER), depthBits);
}

}  // namespace

int main(int argc, char **argv)
{
    int frames = 100;
    const char *program = nullptr;  // all
    const char *only = nullptr;
    std::string size;  // all
    bool header = true;
    int recordFrames = 0;
    bool measure[2] = {true, true};  // straightforward, fast
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (a == "--program" && i + 1 < argc) program = argv[++i];
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--size" && i + 1 < argc) size = argv[++i];
        else if (a == "--no-header") header = false;
        else if (a == "--record-frames" && i + 1 < argc) recordFrames = std::max(0, std::atoi(argv[++i]));
        else if (a == "--form" && i + 1 < argc) {
            std::string form = argv[++i];
            measure[Straightforward] = form == "straightforward";
            measure[Fast] = form == "fast";
        }
        else {
            std::fprintf(stderr, "usage: ondalux-bench [--program ondalux|ondalux-fixed] [--frames N] [--only TEXT] "
                                 "[--size WxH] [--form fast|straightforward] [--record-frames N] [--no-header]\n");
            return 2;
        }
    }
    const int warmup = 5;

    SetTraceLogLevel(LOG_WARNING);
    if (!OpenViewerWindow(1728, 972, FLAG_WINDOW_RESIZABLE)) {
        std::fprintf(stderr, "ondalux-bench: no window (run it through ./bench.sh)\n");
        return 1;
    }
    PanelLayout fixedLayout = LayoutFixedPanel(1728, 972);
    // The settings the options pick.
    auto picked = [&](const BenchSetting &s) {
        // The floor rows go with the resizable program's run.
        const char *owner = ProgramName(s.program == Empty ? Resizable : s.program);
        if (program != nullptr && std::strcmp(program, owner) != 0) return false;
        if (only != nullptr && std::strstr(s.name, only) == nullptr) return false;
        return size.empty() || size == std::to_string(s.width) + "x" + std::to_string(s.height);
    };

    if (recordFrames > 0) {
        RecordingTable(header, recordFrames, picked, &fixedLayout);
        CloseViewerWindow();
        return 0;
    }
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
        if (!picked(s)) continue;
        if (!ResizeWindowTo(s.width, s.height)) {
            std::printf("| %s | %dx%d | %s | window could not be resized (display too small?) |\n",
                        ProgramName(s.program), s.width, s.height, s.name);
            continue;
        }

        // The two pictures, and what the scene drew.
        FramePixels straight = DrawAndRead(Straightforward, [&] { DrawSettingFrame(s, &fixedLayout); });
        EndDrawing();
        BeginDrawing();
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
