// The viewer window's WM_CLASS, _NET_WM_PID and WM_CLIENT_MACHINE, set before the window is
// mapped, and the map itself, through a connection of its own to the X display raylib opened
// the window on. Kept apart because Xlib's names clash with raylib's.
// SPDX-License-Identifier: Zlib
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <limits.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <string>

#include "window_class.h"

// The file name of the running program, whatever name it was started under.
static std::string ProgramFileName()
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return program_invocation_short_name;
    path[length] = '\0';
    const char *slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

static void SetClientMachine(Display *display, Window window)
{
    char host[256] = "";
    if (gethostname(host, sizeof host - 1) != 0) return;
    XTextProperty text;
    char *list[] = {host};
    if (XStringListToTextProperty(list, 1, &text) == 0) return;
    XSetWMClientMachine(display, window, &text);
    XFree(text.value);
}

void NameViewerWindow(void *windowHandle)
{
    Window window = (Window)windowHandle;
    if (window == 0) return;
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) return;

    std::string instance = program_invocation_short_name, className = ProgramFileName();
    if (!className.empty()) className[0] = (char)std::toupper((unsigned char)className[0]);
    XClassHint hint;
    hint.res_name = instance.data();
    hint.res_class = className.data();
    XSetClassHint(display, window, &hint);

    long pid = (long)getpid();  // format 32 properties are handed over as longs
    Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
    XChangeProperty(display, window, netWmPid, XA_CARDINAL, 32, PropModeReplace, (unsigned char *)&pid, 1);
    SetClientMachine(display, window);

    XCloseDisplay(display);  // flushes the requests
}

void AskForFixedSize(void *windowHandle)
{
    Window window = (Window)windowHandle;
    if (window == 0) return;
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    // Motif's hints: flags (1: the functions are given), functions, decorations, input mode,
    // status. Functions 4 | 8 | 32: move, minimise, close.
    long hints[5] = {1, 4 | 8 | 32, 0, 0, 0};
    Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, window, motif, motif, 32, PropModeReplace, (unsigned char *)hints, 5);
    XCloseDisplay(display);  // flushes the requests
}

void AskForPlace(void *windowHandle, int x, int y, int width, int height)
{
    Window window = (Window)windowHandle;
    if (window == 0) return;
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    // The hints raylib set (the fixed window's size) are kept. North-west gravity: the
    // position is the frame's top-left corner, the window inside it moved by the frame.
    XSizeHints hints = {};
    long supplied = 0;
    XGetWMNormalHints(display, window, &hints, &supplied);
    hints.flags |= PPosition | PWinGravity;
    hints.x = x;
    hints.y = y;
    hints.win_gravity = NorthWestGravity;
    XSetWMNormalHints(display, window, &hints);
    XMoveResizeWindow(display, window, x, y, (unsigned)width, (unsigned)height);
    XCloseDisplay(display);  // flushes the requests
}

// Milliseconds on a clock that only goes forward.
static long NowMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

static bool Viewable(Display *display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

void ShowViewerWindow(void *windowHandle)
{
    Window window = (Window)windowHandle;
    if (window == 0) return;
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) return;

    // Where raylib placed the window: a window manager may place a window anew when it maps
    // it, so the place is asked for again afterwards, as raylib's own show does.
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    XWindowAttributes before;
    bool placed = XGetWindowAttributes(display, window, &before) != 0 &&
                  XQueryTree(display, window, &root, &parent, &children, &count) != 0 && parent == root;
    if (children != nullptr) XFree(children);

    XMapWindow(display, window);
    for (long start = NowMs(); !Viewable(display, window) && NowMs() - start < 2000;) usleep(5000);
    if (placed) XMoveWindow(display, window, before.x, before.y);

    long noPreference = 0;
    Atom bypass = XInternAtom(display, "_NET_WM_BYPASS_COMPOSITOR", False);
    XChangeProperty(display, window, bypass, XA_CARDINAL, 32, PropModeReplace, (unsigned char *)&noPreference, 1);
    XCloseDisplay(display);  // flushes the requests
}
