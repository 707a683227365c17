// A GoogleTest fixture that runs one real program on its own Xvfb display and finds its
// window. Everything it starts is stopped again when the test ends, pass or fail.
// SPDX-License-Identifier: Zlib
#pragma once

#include <dirent.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "xharness.h"

inline const char *const Title = "Ondalux in C - Raylib / Raygui";

const Rgb Background = {245, 245, 245};
const Rgb Ink = {0, 0, 0};
const Rgb Highlight = {230, 41, 55};

class ProgramTest : public testing::Test {
protected:
    VirtualDisplay display;
    RunningProgram program;
    Window window = 0;
    int shots = 0;
    bool withWindowManager = false;  // Launch starts openbox on the display before the program

    // Starts the program on a fresh display and waits for its first frames. runIn, when
    // given, is the folder it runs in instead of its own scratch folder.
    void Launch(const std::string &path, const std::string &runIn = "")
    {
        StartOptions options;
        options.runIn = runIn;
        Launch(path, options);
    }

    // A display the test started itself beforehand, to prepare it, is used as it is.
    void Launch(const std::string &path, const StartOptions &options)
    {
        std::string error;
        if (display.pid < 0) {
            ASSERT_TRUE(display.start(1920, 1200, &error)) << error;
        }
        if (withWindowManager) {
            ASSERT_TRUE(display.startWindowManager(&error)) << error;
        }
        ASSERT_TRUE(program.start(path, display.name, options));
        window = FindWindowByTitle(display.x, Title, 10000);
        ASSERT_NE(window, 0u) << "no window titled '" << Title << "'; output:\n" << program.log();
        // The first frame is there once the masked left third shows the background.
        for (int waited = 0; Capture(display.x, window).at(5, 5) != Background; waited += 50) {
            ASSERT_LT(waited, 10000) << "no frame drawn; output:\n" << program.log();
            SleepMs(50);
        }
        Settle();
    }

    // The window's pixels now; with ONDALUX_SHOTS set to a folder, also saved there as
    // <test>-<n>.png for a look by eye.
    Picture Shot()
    {
        Picture p = Capture(display.x, window);
        if (const char *dir = std::getenv("ONDALUX_SHOTS")) {
            const testing::TestInfo *t = testing::UnitTest::GetInstance()->current_test_info();
            WritePng(p, std::string(dir) + "/" + t->test_suite_name() + "." + t->name() + "-" +
                            std::to_string(++shots) + ".png");
        }
        return p;
    }

    // Waits until a change made through input or a resize has shown: until two pictures
    // taken a few frames apart are the same (the picture only changes when something does).
    void Settle()
    {
        SleepMs(150);
        Picture last = Capture(display.x, window);
        for (int waited = 0; waited < 5000; waited += 150) {
            SleepMs(150);
            Picture now = Capture(display.x, window);
            if (now.width == last.width && now.height == last.height && now.rgb == last.rgb) return;
            last = std::move(now);
        }
    }

    // Waits until the program's output holds text.
    bool WaitForLog(const std::string &text, int timeoutMs = 5000)
    {
        for (int waited = 0; waited < timeoutMs; waited += 50) {
            if (program.log().find(text) != std::string::npos) return true;
            SleepMs(50);
        }
        return false;
    }

    // Left Control + F12, with the pointer over the window (keys go to the window under it).
    void ToggleRecording()
    {
        MoveMouse(display.x, window, 10, 10);
        SleepMs(50);
        TapKey(display.x, 0xffc9 /* XK_F12 */, 80, 0xffe3 /* XK_Control_L */);
    }

    // Ends the program with Escape and expects exit status 0.
    void ExpectEscapeEndsCleanly()
    {
        ASSERT_TRUE(program.running()) << "ended with status " << program.status << "; output:\n" << program.log();
        // Without a window manager, keys go to the window under the pointer.
        MoveMouse(display.x, window, 10, 10);
        SleepMs(50);
        TapKey(display.x, 0xff1b /* XK_Escape */, 100);
        ASSERT_TRUE(program.waitExit(5000)) << "still running after Escape";
        ASSERT_TRUE(WIFEXITED(program.status)) << "ended by signal " << WTERMSIG(program.status);
        EXPECT_EQ(WEXITSTATUS(program.status), 0) << program.log();
    }
};

// The names in a folder, without the hidden ones.
inline std::vector<std::string> FilesIn(const std::string &dir)
{
    std::vector<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

inline bool HasSuffix(const std::string &s, const std::string &suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// What a process has used so far over all its threads: CPU time as the scheduler counts it
// (nanoseconds, where /proc/PID/stat counts ticks), and sleeps, each a voluntary switch: a
// thread that waits for good makes none. The sleeps leave out the threads wine starts in a
// program's process for itself (named wine_*: wine_xinput_hid looks for game controllers
// three times a second).
struct ProcessUse {
    double cpuSeconds = 0;
    long sleeps = 0;
};

inline ProcessUse UseOf(pid_t pid)
{
    ProcessUse use;
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const std::string &task : FilesIn(tasks)) {
        std::ifstream schedstat(tasks + "/" + task + "/schedstat");
        double ns = 0;
        if (schedstat >> ns) use.cpuSeconds += ns / 1e9;
        std::ifstream status(tasks + "/" + task + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("Name:\twine_", 0) == 0) break;
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) use.sleeps += std::stol(line.substr(24));
        }
    }
    return use;
}

// True when a pixel of colour c lies within d pixels of (x, y).
inline bool ColourNear(const Picture &p, int x, int y, Rgb c, int d = 1)
{
    for (int dy = -d; dy <= d; dy++)
        for (int dx = -d; dx <= d; dx++)
            if (p.at(x + dx, y + dy) == c) return true;
    return false;
}

inline std::string Describe(Rgb c)
{
    char text[48];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", (int)c.r, (int)c.g, (int)c.b);
    return text;
}

// Where a picture first differs from wanted(x, y), as "(x, y) is ..., not ...", or "" where
// it does not.
template <typename Wanted>
std::string FirstDifference(const Picture &p, Wanted wanted)
{
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++) {
            Rgb w = wanted(x, y);
            if (!(p.at(x, y) == w)) {
                char at[32];
                std::snprintf(at, sizeof at, "(%d, %d)", x, y);
                return std::string(at) + " is " + Describe(p.at(x, y)) + ", not " + Describe(w);
            }
        }
    return "";
}

// The first and last column, left of x `end`, where a row from `top` to `bottom` holds a
// pixel of colour c; both -1 when there is none.
inline std::pair<int, int> ColumnsOf(const Picture &p, Rgb c, int top, int bottom, int end)
{
    int first = -1, last = -1;
    for (int x = 0; x < end; x++)
        for (int y = top; y <= bottom; y++)
            if (p.at(x, y) == c) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// The recording indicator's dot, and the notices' that are drawn like it.
const Rgb Maroon = {190, 33, 55};

// True when a maroon pixel lies where the indicator's dot goes, around (30, 20).
inline bool ShowsIndicator(const Picture &p) { return ColourNear(p, 30, 20, Maroon, 9); }

// The sliders' labels in the default style, with no mouse over them.
const Rgb LabelText = {0x68, 0x68, 0x68};

// ondalux's slider bars at 1728 x 972: x 71..1657, 35 high at y 827, 879 and 931.
const int SliderLeft = 71, SliderRight = 1657;
const int LambdaY = 827 + 17, DY = 879 + 17, WinkelY = 931 + 17;

// Knob centre of a slider for a value in [min, max].
inline int KnobX(float value, float min, float max) { return SliderLeft + (int)((value - min) / (max - min) * 1584); }

// A slider's bar in a program's window, and its range.
struct SliderBar {
    const char *name;
    int x, y, width, height;
    float min, max;
};

// The knob of raylib's focused look, as the mouse over a slider gives it.
const Rgb FocusedKnob = {0x6c, 0x9b, 0xbc};

// Where the knob's left column lies for value, as the slider draws it.
inline int KnobLeft(const SliderBar &b, float value)
{
    int left = b.x + (int)((value - b.min) / (b.max - b.min) * (float)(b.width - 2)) - 8;
    if (left + 16 > b.x + b.width - 1) left = b.x + b.width - 1 - 16;
    if (left < b.x + 1) left = b.x + 1;
    return left;
}

// The first column within the bar that shows the focused knob; -1 when none does.
inline int FocusedKnobLeft(const Picture &p, const SliderBar &b)
{
    int row = b.y + b.height / 2;
    for (int x = b.x + 1; x < b.x + b.width - 1; x++)
        if (p.at(x, row) == FocusedKnob) return x;
    return -1;
}

// At the shortest wavelength, crest circles of radius 10, 20 and 30 ring the upper slit
// centre (576, 448). Sampled at their outline's vertex 70 degrees above the wall's normal;
// returns the radii that are missing.
inline std::vector<int> MissingShortCrests(const Picture &p)
{
    std::vector<int> missing;
    double a = -70 * M_PI / 180.0;
    for (int radius : {10, 20, 30}) {
        int x = 576 + (int)std::lround(radius * std::cos(a));
        int y = 448 + (int)std::lround(radius * std::sin(a));
        if (!ColourNear(p, x, y, Ink)) missing.push_back(radius);
    }
    return missing;
}
