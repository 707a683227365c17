// Runs real programs on a private Xvfb display and talks to them through the X server:
// reads a window's pixels, sends mouse and key events through XTest, resizes and closes it.
// SPDX-License-Identifier: Zlib
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

// A private X server; stopped when the object goes away.
struct VirtualDisplay {
    pid_t pid = -1;
    std::string name;  // ":N"
    Display *x = nullptr;
    pid_t windowManager = -1;
    pid_t sessionBus = -1;  // xfwm4's D-Bus session, and the xfconfd it starts, in one process group
    // Under weston, name and x are its Xwayland's, shown in a window on this Xvfb: host.
    Display *host = nullptr;
    std::string runtimeDir;

    // extraArgs go to Xvfb as they are, for example {"-extension", "GLX"}. Without connect
    // the harness does not open its own connection (x stays null), and without noReset
    // the server resets whenever its last client leaves, as a fresh xvfb-run does.
    bool start(int width, int height, std::string *error, const std::vector<std::string> &extraArgs = {},
               bool connect = true, bool noReset = true);
    // Starts a window manager on the display and waits until it manages the screen: openbox,
    // or xfwm4 with xfconf's default settings (a D-Bus session of its own, through which
    // xfconfd starts), or another one by its command (mutter, kwin_x11), with its own options
    // where it needs them; or weston, nested in a window of the display's size, whose Xwayland
    // then stands for the display (name and x). stop() ends them.
    bool startWindowManager(std::string *error, const std::string &manager = "openbox");
    void stop();
    ~VirtualDisplay() { stop(); }
};

// A program started on a display, in a scratch working directory; killed when the object
// goes away unless it has ended.
// How a program is started, for the tests of hostile surroundings.
struct StartOptions {
    std::string runIn;             // the folder it starts in instead of workDir (its log stays there)
    bool stdoutClosed = false;     // standard output closed, as `>&-` leaves it
    std::string stdoutTo;          // a shell command that reads its standard output, as `| head -n 1`
    std::string stdoutFile;        // a file its standard output is written into, as `> /dev/full`
    bool separateErrors = false;   // standard error into errorPath, not the log
    bool errorsToReader = false;   // with stdoutTo: standard error into the same pipe
    long fileSizeLimit = -1;       // bytes, as `ulimit -f` limits them
    long memoryLimit = -1;         // bytes of address space, as `ulimit -v` limits them
    int stdoutPipeBytes = 0;       // with stdoutTo: the pipe's capacity when not 0 (at least a page)
    std::vector<std::string> env;  // "NAME=value" is set, "NAME" removed
    std::vector<std::string> args; // its command-line arguments
};

struct RunningProgram {
    pid_t pid = -1;
    pid_t reader = -1;     // the command reading its standard output, if any
    int status = -1;       // raw wait status once it has ended
    std::string workDir;   // its current directory
    std::string logPath;   // its standard output and error
    std::string errorPath; // its standard error, with separateErrors

    // runIn, when given, is the folder it starts in instead of workDir (its log stays there).
    bool start(const std::string &path, const std::string &display, const std::string &runIn = "");
    bool start(const std::string &path, const std::string &display, const StartOptions &options);
    // Waits up to timeoutMs for the end; true when it ended (status set). Programs run
    // through wine (ONDALUX_PROGRAMS) get WineEndMs more.
    bool waitExit(int timeoutMs);
    bool running();
    std::string log() const;
    std::string errors() const;
    void kill();
    ~RunningProgram() { kill(); }
};

// wine waits up to 2 s for a window manager to take each closing window off the screen, and
// these displays have none: a program under wine ends 2 s or more after it is asked to,
// longer on a busy machine.
constexpr int WineEndMs = 10000;

// The top-level window whose name is title, or 0 after timeoutMs.
Window FindWindowByTitle(Display *x, const std::string &title, int timeoutMs);
// Every viewable top-level window whose name is title, now.
std::vector<Window> WindowsByTitle(Display *x, const std::string &title);
Picture Capture(Display *x, Window w);
bool WindowSize(Display *x, Window w, int *width, int *height);
// The minimum and maximum size the window asks the window manager for; false if it sets none.
bool SizeHints(Display *x, Window w, int *minW, int *minH, int *maxW, int *maxH);

// One image of a window's _NET_WM_ICON property: width x height ARGB pixels.
struct IconImage {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
};
// The images the window offers as its icon; empty when it sets none.
std::vector<IconImage> WindowIcons(Display *x, Window w);

// Input through XTest, at window coordinates.
void MoveMouse(Display *x, Window w, int wx, int wy);
void MouseButton(Display *x, bool down);
void Drag(Display *x, Window w, int fromX, int fromY, int toX, int toY);
// modifier and secondModifier, when not 0, are held down around the tap (for example
// XK_Control_L and XK_Shift_L), pressed in that order and released in the other.
void TapKey(Display *x, unsigned long keysym, int holdMs, unsigned long modifier = 0, unsigned long secondModifier = 0);
// Input as touchpads and quick fingers send it, each sent in one go with no pause inside:
// the button pressed and released where the pointer is (a tap); a press, a move and the
// release at its end (a flick); one key's press or release.
void TapButton(Display *x);
void FlickDrag(Display *x, Window w, int fromX, int fromY, int toX, int toY);
void KeyEvent(Display *x, unsigned long keysym, bool down);
// True when the programs run through wine (ONDALUX_PROGRAMS), which misses keys held briefly.
bool ThroughWine();

void ResizeWindow(Display *x, Window w, int width, int height);
// Where the window's top-left pixel is on the screen.
bool WindowPosition(Display *x, Window w, int *rootX, int *rootY);
void RequestClose(Display *x, Window w);
void SleepMs(int ms);

// Writes an RGB picture as a PNG file.
bool WritePng(const Picture &p, const std::string &path);
