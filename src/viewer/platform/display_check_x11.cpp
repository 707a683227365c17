// The program's own X connection (X11; Windows has display_check_windows.cpp): the check
// before raylib opens its window, the work area and frame sizes for placing the window, and
// the watch over the window afterwards. Kept apart because Xlib's and GLX's names clash
// with raylib's.
// SPDX-License-Identifier: Zlib
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "display_check.h"

namespace {

constexpr unsigned AnswerSeconds = 5;

Display *display = nullptr;
Window watched = 0;
bool destroyed = false;
bool contentsLost = false;
void (*onLost)() = nullptr;

// The line for a server that does not answer, made before the alarm is set: the alarm's
// handler may only write it and end.
char timeoutLine[256];
int timeoutLength = 0;
volatile int errorFd = 2;

void TimedOut(int)
{
    ssize_t written = write(errorFd, timeoutLine, (size_t)timeoutLength);
    (void)written;
    _exit(1);
}

void SetAlarm()
{
    const char *name = std::getenv("DISPLAY");
    timeoutLength = std::snprintf(timeoutLine, sizeof timeoutLine,
                                  "cannot open a window: the display did not answer within %u seconds (DISPLAY=%s)\n",
                                  AnswerSeconds, name != nullptr ? name : "not set");
    if (timeoutLength >= (int)sizeof timeoutLine) timeoutLength = (int)sizeof timeoutLine - 1;
    struct sigaction action = {};
    action.sa_handler = TimedOut;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    alarm(AnswerSeconds);
}

void ClearAlarm()
{
    alarm(0);
    signal(SIGALRM, SIG_DFL);
}

// Opens the display with standard error caught: when the server refuses a client, Xlib
// (through xcb) writes the server's reason there. *refused tells whether a reason came.
Display *OpenQuietly(bool *refused)
{
    *refused = false;
    int pipeFds[2];
    int saved = dup(2);
    if (saved < 0 || pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (saved >= 0) close(saved);
        return XOpenDisplay(nullptr);
    }
    dup2(pipeFds[1], 2);
    close(pipeFds[1]);
    errorFd = saved;
    Display *opened = XOpenDisplay(nullptr);
    dup2(saved, 2);
    errorFd = 2;
    close(saved);
    char c;
    *refused = read(pipeFds[0], &c, 1) == 1;
    close(pipeFds[0]);
    return opened;
}

// True when the display can give a window an OpenGL context of today's kind: GLX 1.3 or
// later (which creates contexts from framebuffer configurations) and at least one RGBA,
// double-buffered configuration that can draw to a window.
bool OffersOpenGL(Display *display)
{
    int errorBase, eventBase, major, minor;
    if (!glXQueryExtension(display, &errorBase, &eventBase)) return false;
    if (!glXQueryVersion(display, &major, &minor)) return false;
    if (major < 1 || (major == 1 && minor < 3)) return false;

    const int wanted[] = {GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
                          GLX_DOUBLEBUFFER, True, None};
    int count = 0;
    GLXFBConfig *configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    if (configs != nullptr) XFree(configs);
    return count > 0;
}

// Up to count 32-bit values of a window's CARDINAL property; how many there were.
unsigned long ReadCardinals(Window window, const char *property, long *values, unsigned long count)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char *data = nullptr;
    Atom atom = XInternAtom(display, property, True);
    if (atom == None || XGetWindowProperty(display, window, atom, 0, (long)count, False, XA_CARDINAL, &type, &format,
                                           &items, &left, &data) != Success)
        return 0;
    if (type != XA_CARDINAL || format != 32) items = 0;
    for (unsigned long i = 0; i < items && i < count; i++) values[i] = reinterpret_cast<long *>(data)[i];
    if (data != nullptr) XFree(data);
    return items;
}

// Xlib's handler for a broken connection, which must not return.
int ConnectionLost(Display *)
{
    if (onLost != nullptr) onLost();
    _exit(1);
}

}  // namespace

DisplayStatus CheckDisplay()
{
    SetAlarm();
    bool refused = false;
    display = OpenQuietly(&refused);
    DisplayStatus status = display == nullptr ? (refused ? DisplayRefused : DisplayMissing)
                           : OffersOpenGL(display) ? DisplayReady
                                                   : DisplayWithoutOpenGL;
    ClearAlarm();
    if (status != DisplayReady) CloseDisplayCheck();
    return status;
}

bool ReadWorkArea(int *x, int *y, int *width, int *height)
{
    if (display == nullptr) return false;
    Window root = DefaultRootWindow(display);
    *x = *y = 0;
    *width = DisplayWidth(display, DefaultScreen(display));
    *height = DisplayHeight(display, DefaultScreen(display));
    long desktop = 0, area[4 * 32];
    ReadCardinals(root, "_NET_CURRENT_DESKTOP", &desktop, 1);
    unsigned long n = ReadCardinals(root, "_NET_WORKAREA", area, 4 * 32);
    if (desktop < 0 || (unsigned long)(4 * desktop + 4) > n) desktop = 0;
    if (n >= 4 && area[4 * desktop + 2] > 0 && area[4 * desktop + 3] > 0) {
        *x = (int)area[4 * desktop];
        *y = (int)area[4 * desktop + 1];
        *width = (int)area[4 * desktop + 2];
        *height = (int)area[4 * desktop + 3];
    }
    return true;
}

void ReadFrameExtents(unsigned long window, int *left, int *right, int *top, int *bottom)
{
    long extents[4] = {0, 0, 0, 0};
    if (display != nullptr) ReadCardinals(window, "_NET_FRAME_EXTENTS", extents, 4);
    *left = (int)extents[0];
    *right = (int)extents[1];
    *top = (int)extents[2];
    *bottom = (int)extents[3];
}

void WatchWindow(unsigned long window, void (*lost)())
{
    onLost = lost;
    XSetIOErrorHandler(ConnectionLost);
    if (display == nullptr) return;
    watched = window;
    // Exposure and visibility are not exclusive: raylib's own connection sees them as well.
    XSelectInput(display, watched, StructureNotifyMask | ExposureMask | VisibilityChangeMask);
    XFlush(display);
}

namespace {

// What the window system said about the window since the last look.
void ReadWindowEvents()
{
    if (display == nullptr || destroyed) return;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.xany.window != watched) continue;
        if (event.type == DestroyNotify) destroyed = true;
        if (event.type == Expose || event.type == MapNotify || event.type == ConfigureNotify) contentsLost = true;
        if (event.type == VisibilityNotify && event.xvisibility.state != VisibilityFullyObscured) contentsLost = true;
    }
}

}  // namespace

bool WindowDestroyed()
{
    ReadWindowEvents();
    return destroyed;
}

bool WindowContentsLost()
{
    ReadWindowEvents();
    bool lost = contentsLost;
    contentsLost = false;
    return lost;
}

void CloseDisplayCheck()
{
    if (display != nullptr) XCloseDisplay(display);
    display = nullptr;
}

void SayNoWindow(DisplayStatus display)
{
    const char *name = std::getenv("DISPLAY");
    if (name == nullptr) name = "not set";
    if (display == DisplayMissing)
        std::fprintf(stderr, "cannot open a window: no display reachable (DISPLAY=%s); start it from a graphical "
                             "desktop, or in a virtual one with xvfb-run\n", name);
    else if (display == DisplayRefused)
        std::fprintf(stderr, "cannot open a window: the display refused the connection (DISPLAY=%s)\n", name);
    else if (display == DisplayWithoutOpenGL)
        std::fprintf(stderr, "cannot open a window: the display offers no OpenGL (GLX)\n");
    else
        std::fprintf(stderr, "cannot open a window: the window or its OpenGL context could not be created\n");
}
