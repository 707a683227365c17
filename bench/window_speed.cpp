// Real-window speed: starts a program on an Xvfb display of its own, sets Lambda 10 and D 150
// by the keys (or leaves the default), sweeps Winkel to and fro about 90 with the mouse, a
// degree per motion event, and counts the frames the program hands to the X server from
// outside (XDamage on its window). It reads the CPU time of the program and the X server (and
// of a compositor, when one runs) over the same stretch, and times a memcpy of the window's
// bytes in the same run, so that the CPU a frame costs can be given in copies of its window.
// With --storm, the window is instead given a new size after every frame it shows, after a
// steady row at its first size for comparison. Everything it starts inherits its CPU
// affinity: run it under taskset to pin program, X server and renderer threads together.
//   ondalux-window-speed PROGRAM [--scale N] [--size WxH] [--default] [--storm]
//                        [--compositor] [--seconds S] [--shot PNG] [--no-header]
// SPDX-License-Identifier: Zlib
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <sched.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "xharness.h"

void SliderRows(int width, int height, int *left, int *right, int rows[3]);
void FixedSliderRows(int *left, int *right, int rows[3]);

namespace {

const char *Title = "Ondalux in C - Raylib / Raygui";
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// utime + stime of a whole process (all its threads, those ended too), in ms.
double CpuMs(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = all.rfind(')');
    if (close == std::string::npos) return 0;
    // Fields after the name: state is the 3rd field; utime and stime the 14th and 15th.
    std::vector<std::string> fields;
    size_t at = close + 2;
    while (at < all.size()) {
        size_t end = all.find(' ', at);
        if (end == std::string::npos) end = all.size();
        fields.push_back(all.substr(at, end - at));
        at = end + 1;
    }
    if (fields.size() < 13) return 0;
    return (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) * 1000.0 / (double)sysconf(_SC_CLK_TCK);
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (size_t)(p * (double)(v.size() - 1) + 0.5))];
}

// The times of a few memcpys of bytes, in ms. Each copy is from and to memory not touched
// since long enough to be out of the caches, as a frame's buffers are.
std::vector<double> CopyMs(size_t bytes)
{
    const size_t pairs = std::max<size_t>(2, ((size_t)256 << 20) / (2 * bytes));
    std::vector<std::vector<unsigned char>> from(pairs, std::vector<unsigned char>(bytes, 1)),
        to(pairs, std::vector<unsigned char>(bytes, 2));
    std::vector<double> ms;
    for (size_t k = 0; k < 5 * pairs; k++) {
        size_t p = k % pairs;
        from[p][k] = (unsigned char)k;  // so that no copy can be left out
        auto t0 = Clock::now();
        std::memcpy(to[p].data(), from[p].data(), bytes);
        ms.push_back(Seconds(Clock::now() - t0) * 1e3);
        if (to[p][k] != (unsigned char)k) return {};
    }
    return ms;
}

// The CPU time, in ms, that the cores this process may run on have spent busy so far.
double BusyMs()
{
    cpu_set_t mine;
    if (sched_getaffinity(0, sizeof mine, &mine) != 0) return 0;
    std::ifstream stat("/proc/stat");
    std::string line;
    double ticks = 0;
    while (std::getline(stat, line)) {
        int cpu;
        long long user, nice, system, idle, iowait, irq, softirq, steal;
        if (std::sscanf(line.c_str(), "cpu%d %lld %lld %lld %lld %lld %lld %lld %lld", &cpu, &user, &nice, &system, &idle,
                        &iowait, &irq, &softirq, &steal) == 9 && CPU_ISSET(cpu, &mine))
            ticks += (double)(user + nice + system + irq + softirq + steal);
    }
    return ticks * 1000.0 / (double)sysconf(_SC_CLK_TCK);
}

// Frames seen through XDamage: one report each time the window goes from undamaged to damaged,
// taken back at once. Llvmpipe under Xvfb puts a frame with one request.
struct FrameCounter {
    Display *x = nullptr;
    Damage damage = 0;
    int eventBase = 0;
    std::vector<double> at;  // seconds since start of each frame

    bool start(Display *display, Window w)
    {
        x = display;
        int errorBase;
        if (!XDamageQueryExtension(x, &eventBase, &errorBase)) return false;
        damage = XDamageCreate(x, w, XDamageReportNonEmpty);
        XSync(x, False);
        return true;
    }
    // Reads what has come; calls shown() for each frame.
    template <typename F> void poll(Clock::time_point origin, F shown)
    {
        while (XPending(x)) {
            XEvent e;
            XNextEvent(x, &e);
            if (e.type != eventBase + XDamageNotify) continue;
            XDamageSubtract(x, damage, None, None);
            at.push_back(Seconds(Clock::now() - origin));
            shown();
        }
    }
};

struct Row {
    double framesPerSecond = 0, intervalP95 = 0, cpuPerFrame = 0;
    double others = 0;  // what other processes took of the cores, as a share of them
    long frames = 0;
};

struct Options {
    std::string program;
    int scale = 1, width = 0, height = 0;
    bool heaviest = true, storm = false, compositor = false, header = true;
    double seconds = 10;
    std::string shot;  // a PNG of the window after the sweep, for a look by eye
};

// The Winkel slider of the picture, its knob at a value, in window pixels.
struct Winkel {
    int left = 0, right = 0, row = 0, scale = 1;
    int x(double degrees) const { return scale * (left + (int)((right - left) * degrees / 180.0)); }
    int y() const { return scale * row; }
};

Winkel WinkelSlider(bool fixed, int pictureWidth, int pictureHeight, int scale)
{
    int rows[3];
    Winkel w;
    if (fixed) FixedSliderRows(&w.left, &w.right, rows);
    else SliderRows(pictureWidth, pictureHeight, &w.left, &w.right, rows);
    w.row = rows[2];
    w.scale = scale;
    return w;
}

// Measures for the given seconds while step() is called every 4 ms (the mouse) and shown()
// for every frame; returns the frames a second, their intervals' 95th percentile and the
// CPU per frame of the processes named.
template <typename Step, typename Shown>
Row MeasureRow(Display *x, FrameCounter *frames, const std::vector<pid_t> &processes, double seconds, Step step,
               Shown shown)
{
    auto origin = Clock::now();
    auto run = [&](double forSeconds) {
        auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(forSeconds));
        while (Clock::now() < until) {
            step();
            frames->poll(origin, shown);
            usleep(4000);
        }
    };
    run(1.5);  // warm-up: the new state, its buffers and checks
    frames->at.clear();
    double cpu0 = 0, busy0 = BusyMs(), self0 = CpuMs(getpid());
    for (pid_t p : processes) cpu0 += CpuMs(p);
    auto t0 = Clock::now();
    run(seconds);
    frames->poll(origin, shown);
    double elapsed = Seconds(Clock::now() - t0), cpu1 = 0, busy1 = BusyMs(), self1 = CpuMs(getpid());
    for (pid_t p : processes) cpu1 += CpuMs(p);
    Row r;
    r.frames = (long)frames->at.size();
    r.framesPerSecond = (double)r.frames / elapsed;
    std::vector<double> intervals;
    for (size_t k = 1; k < frames->at.size(); k++) intervals.push_back((frames->at[k] - frames->at[k - 1]) * 1e3);
    r.intervalP95 = Percentile(intervals, 0.95);
    r.cpuPerFrame = r.frames > 0 ? (cpu1 - cpu0) / (double)r.frames : 0;
    cpu_set_t mine;
    int cores = sched_getaffinity(0, sizeof mine, &mine) == 0 ? CPU_COUNT(&mine) : 1;
    double others = (busy1 - busy0) - (cpu1 - cpu0) - (self1 - self0);
    r.others = std::max(0.0, others) / (elapsed * 1000.0 * cores);
    (void)x;
    return r;
}

void PrintRow(const Options &o, const char *what, int width, int height, const Row &r, double copyMs, const char *extra)
{
    std::printf("| %s | %s | %dx%d | %s%s | %.1f | %.1f | %.2f | %.3f | %.1f | %.0f %% | %s |\n",
                o.program.substr(o.program.rfind('/') + 1).c_str(), what, width, height,
                o.heaviest ? "lambda 10, D 150, winkel 80-100" : "default, winkel 80-100", o.compositor ? ", picom" : "",
                r.framesPerSecond, r.intervalP95, r.cpuPerFrame, copyMs, r.cpuPerFrame / copyMs, 100 * r.others, extra);
    std::fflush(stdout);
}

bool ParseOptions(int argc, char **argv, Options *o)
{
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--scale" && i + 1 < argc) o->scale = std::max(1, std::atoi(argv[++i]));
        else if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &o->width, &o->height) != 2) return false;
        } else if (a == "--default") o->heaviest = false;
        else if (a == "--storm") o->storm = true;
        else if (a == "--compositor") o->compositor = true;
        else if (a == "--no-header") o->header = false;
        else if (a == "--seconds" && i + 1 < argc) o->seconds = std::atof(argv[++i]);
        else if (a == "--shot" && i + 1 < argc) o->shot = argv[++i];
        else if (a[0] != '-' && o->program.empty()) o->program = a;
        else return false;
    }
    return !o->program.empty();
}

pid_t StartCompositor(const std::string &display)
{
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("DISPLAY", display.c_str(), 1);
        execlp("picom", "picom", "--config", "/dev/null", "--backend", "xrender", (char *)nullptr);
        _exit(127);
    }
    return pid;
}

}  // namespace

int main(int argc, char **argv)
{
    Options o;
    if (!ParseOptions(argc, argv, &o)) {
        std::fprintf(stderr, "usage: ondalux-window-speed PROGRAM [--scale N] [--size WxH] [--default] [--storm] "
                             "[--compositor] [--seconds S] [--shot PNG] [--no-header]\n");
        return 2;
    }
    if (o.header) {
        std::printf("| program | row | window | setting | frames a second | frame interval p95, ms | CPU ms per frame "
                    "(program, X server, picom where it runs) | memcpy of the window, ms | copies per frame | other processes on the cores | |\n");
        std::printf("|---|---|---|---|---:|---:|---:|---:|---:|---:|---|\n");
    }
    VirtualDisplay display;
    std::string error;
    if (!display.start(3840, 2160, &error)) {
        std::fprintf(stderr, "ondalux-window-speed: %s\n", error.c_str());
        return 1;
    }
    pid_t compositor = o.compositor ? StartCompositor(display.name) : -1;
    if (o.compositor) SleepMs(1000);
    StartOptions start;
    start.env = {"ONDALUX_SCALE=" + std::to_string(o.scale)};
    RunningProgram program;
    if (!program.start(o.program, display.name, start)) return 1;
    Window w = FindWindowByTitle(display.x, Title, 10000);
    if (w == 0) {
        std::fprintf(stderr, "ondalux-window-speed: no window; output:\n%s", program.log().c_str());
        return 1;
    }
    SleepMs(1000);
    // The copies are timed before the sweep and after it, the program at rest.
    int bigWidth = o.width > 0 ? o.width : 1728 * o.scale, bigHeight = o.width > 0 ? o.height : 972 * o.scale;
    std::vector<double> copies = CopyMs((size_t)bigWidth * (size_t)bigHeight * 4);
    if (o.width > 0) {  // at the screen's top left, so that all of it shows
        XMoveResizeWindow(display.x, w, 0, 0, (unsigned)o.width, (unsigned)o.height);
        XSync(display.x, False);
        SleepMs(500);
    }
    int width = 0, height = 0;
    WindowSize(display.x, w, &width, &height);
    bool fixed = o.program.size() >= 5 && o.program.compare(o.program.size() - 5, 5, "fixed") == 0;
    Winkel winkel = WinkelSlider(fixed, width / o.scale, height / o.scale, o.scale);
    if (o.heaviest) {
        MoveMouse(display.x, w, 10, 10);
        SleepMs(50);
        for (unsigned long key : {XK_Tab, XK_Home, XK_Tab, XK_End}) TapKey(display.x, key, 60);
    }
    FrameCounter frames;
    if (!frames.start(display.x, w)) {
        std::fprintf(stderr, "ondalux-window-speed: the X server has no DAMAGE extension\n");
        return 1;
    }
    std::vector<pid_t> processes = {program.pid, display.pid};
    if (compositor > 0) processes.push_back(compositor);

    // The sweep: the knob taken at 90 and moved a degree per motion event, 80 to 100 and back.
    MoveMouse(display.x, w, winkel.x(90), winkel.y());
    SleepMs(100);
    MouseButton(display.x, true);
    int degree = 90, direction = 1;
    auto sweep = [&] {
        degree += direction;
        if (degree >= 100 || degree <= 80) direction = -direction;
        MoveMouse(display.x, w, winkel.x(degree), winkel.y());
    };
    Row steady = MeasureRow(display.x, &frames, processes, o.seconds, sweep, [] {});
    MouseButton(display.x, false);
    SleepMs(300);
    if (!o.shot.empty()) WritePng(Capture(display.x, w), o.shot);
    for (double ms : CopyMs((size_t)width * (size_t)height * 4)) copies.push_back(ms);
    double copyMs = Percentile(copies, 0.5);
    const char *what = o.scale > 1 ? "scale 2" : "steady";
    PrintRow(o, what, width, height, steady, copyMs, "");

    if (o.storm) {
        // A new size after every frame: jumps of 7 and 3 pixels about the first size, so that
        // no size comes twice within minutes.
        long k = 0;
        auto last = Clock::now();
        auto resize = [&] {
            k++;
            XResizeWindow(display.x, w, (unsigned)(width - 128 + (k * 7) % 257), (unsigned)(height - 48 + (k * 3) % 97));
            XFlush(display.x);
            last = Clock::now();
        };
        // The first size, and again whenever a frame seems lost.
        auto kick = [&] {
            if (Seconds(Clock::now() - last) > 0.2) resize();
        };
        Row storm = MeasureRow(display.x, &frames, processes, o.seconds, kick, resize);
        char extra[160];
        std::snprintf(extra, sizeof extra, "%.2f x the steady window's CPU per frame, %.0f %% of its frame rate",
                      storm.cpuPerFrame / steady.cpuPerFrame, 100 * storm.framesPerSecond / steady.framesPerSecond);
        PrintRow(o, "resized every frame", width, height, storm, copyMs, extra);
    }
    program.kill();
    if (compositor > 0) {
        kill(compositor, SIGTERM);
        waitpid(compositor, nullptr, 0);
    }
    return 0;
}
