// The program's own X connection (X11; Windows has display_check_windows.cpp): the check
// before raylib opens its window, the work area and frame sizes for placing the window, and
// the watch over the window afterwards. Kept apart because Xlib's and GLX's names clash
// with raylib's.
// SPDX-License-Identifier: Zlib
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display_check.h"
#include "messages.h"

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
                                  Translated("cannot open a window: the display did not answer within %u seconds "
                                             "(DISPLAY=%s)\n"),
                                  AnswerSeconds, name != nullptr ? name : Translated("not set"));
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

// Up to count 32-bit values of a window's property of the given type; how many there were.
unsigned long ReadLongs(Window window, const char *property, Atom wanted, long *values, unsigned long count)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char *data = nullptr;
    Atom atom = XInternAtom(display, property, True);
    if (atom == None || XGetWindowProperty(display, window, atom, 0, (long)count, False, wanted, &type, &format,
                                           &items, &left, &data) != Success)
        return 0;
    if (type != wanted || format != 32) items = 0;
    for (unsigned long i = 0; i < items && i < count; i++) values[i] = reinterpret_cast<long *>(data)[i];
    if (data != nullptr) XFree(data);
    return items;
}

unsigned long ReadCardinals(Window window, const char *property, long *values, unsigned long count)
{
    return ReadLongs(window, property, XA_CARDINAL, values, count);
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

namespace {

struct Box {
    int x, y, width, height;
};

bool Holds(const Box &b, int x, int y) { return x >= b.x && y >= b.y && x < b.x + b.width && y < b.y + b.height; }

// A monitor's box, and whether it is the primary one.
struct Monitor {
    Box box;
    bool primary;
};

// RandR's monitors (RandR 1.5 and later); none where the server has no such RandR.
std::vector<Monitor> RandrMonitors(Window root)
{
    std::vector<Monitor> found;
    int eventBase, errorBase, major = 0, minor = 0, count = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor) ||
        major * 100 + minor < 105)
        return found;
    XRRMonitorInfo *monitors = XRRGetMonitors(display, root, True, &count);
    if (monitors == nullptr) return found;
    for (int i = 0; i < count; i++)
        found.push_back({{monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height}, monitors[i].primary != 0});
    XRRFreeMonitors(monitors);
    return found;
}

// Xinerama's screens, as servers without RandR's monitors (Xephyr or Xvfb with +xinerama)
// give them; none where Xinerama is not active.
std::vector<Monitor> XineramaMonitors()
{
    std::vector<Monitor> found;
    int eventBase, errorBase, count = 0;
    if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display)) return found;
    XineramaScreenInfo *screens = XineramaQueryScreens(display, &count);
    if (screens == nullptr) return found;
    for (int i = 0; i < count; i++) found.push_back({{screens[i].x_org, screens[i].y_org, screens[i].width, screens[i].height}, false});
    XFree(screens);
    return found;
}

// The monitor the window opens on (RandR's monitors, else Xinerama's screens): the one
// holding the pointer, else the primary one, else the first. The whole screen where neither
// names any.
Box ChosenMonitor(Window root)
{
    Box chosen = {0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
    std::vector<Monitor> monitors = RandrMonitors(root);
    if (monitors.empty()) monitors = XineramaMonitors();
    if (monitors.empty()) return chosen;
    Window rootAgain, child;
    int pointerX = -1, pointerY = -1, windowX, windowY;
    unsigned int buttons;
    XQueryPointer(display, root, &rootAgain, &child, &pointerX, &pointerY, &windowX, &windowY, &buttons);
    for (const Monitor &m : monitors)
        if (Holds(m.box, pointerX, pointerY)) return m.box;
    for (const Monitor &m : monitors)
        if (m.primary) return m.box;
    return monitors[0].box;
}

// The window manager's work area on the current desktop (one box over all monitors), or
// the whole screen when it names none.
Box DesktopWorkArea(Window root)
{
    Box area = {0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
    long desktop = 0, boxes[4 * 32];
    ReadCardinals(root, "_NET_CURRENT_DESKTOP", &desktop, 1);
    unsigned long n = ReadCardinals(root, "_NET_WORKAREA", boxes, 4 * 32);
    if (desktop < 0 || (unsigned long)(4 * desktop + 4) > n) desktop = 0;
    if (n >= 4 && boxes[4 * desktop + 2] > 0 && boxes[4 * desktop + 3] > 0)
        area = {(int)boxes[4 * desktop], (int)boxes[4 * desktop + 1], (int)boxes[4 * desktop + 2],
                (int)boxes[4 * desktop + 3]};
    return area;
}

}  // namespace

bool ReadWorkArea(int *x, int *y, int *width, int *height)
{
    if (display == nullptr) return false;
    Window root = DefaultRootWindow(display);
    Box monitor = ChosenMonitor(root), area = DesktopWorkArea(root);
    int left = std::max(monitor.x, area.x), top = std::max(monitor.y, area.y);
    int right = std::min(monitor.x + monitor.width, area.x + area.width);
    int bottom = std::min(monitor.y + monitor.height, area.y + area.height);
    if (right <= left || bottom <= top) area = monitor;  // a work area off this monitor says nothing of it
    else area = {left, top, right - left, bottom - top};
    *x = area.x;
    *y = area.y;
    *width = area.width;
    *height = area.height;
    return true;
}

bool ReadWindowPlace(unsigned long window, int *x, int *y)
{
    Window child;
    return display != nullptr && XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, x, y, &child);
}

namespace {

int IgnoreError(Display *, XErrorEvent *) { return 0; }

// True when a window manager runs (its check window names itself, as EWMH has it) and says
// that it supports the hint named.
bool WindowManagerSupports(const char *hint)
{
    Window root = DefaultRootWindow(display);
    long check = 0, again = 0;
    if (ReadLongs(root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &check, 1) != 1) return false;
    // The check window of a window manager that has ended is gone: reading it fails quietly.
    XSync(display, False);
    int (*previous)(Display *, XErrorEvent *) = XSetErrorHandler(IgnoreError);
    unsigned long named = ReadLongs((Window)check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &again, 1);
    XSync(display, False);
    XSetErrorHandler(previous);
    if (named != 1 || again != check) return false;
    Atom wanted = XInternAtom(display, hint, True);
    std::vector<long> supported(1024);
    unsigned long n = ReadLongs(root, "_NET_SUPPORTED", XA_ATOM, supported.data(), supported.size());
    return wanted != None && std::find(supported.begin(), supported.begin() + (long)n, (long)wanted) != supported.begin() + (long)n;
}

// Asks the window manager what its frame will add around the window not yet shown, and waits
// up to half a second for the answer in _NET_FRAME_EXTENTS.
void RequestFrameExtents(Window window, long *extents)
{
    if (!WindowManagerSupports("_NET_REQUEST_FRAME_EXTENTS")) return;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    event.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    for (int waited = 0; waited < 500; waited += 10) {
        if (ReadCardinals(window, "_NET_FRAME_EXTENTS", extents, 4) == 4) return;
        usleep(10000);
    }
}

}  // namespace

void ReadFrameExtents(unsigned long window, int *left, int *right, int *top, int *bottom)
{
    long extents[4] = {0, 0, 0, 0};
    if (display != nullptr && ReadCardinals(window, "_NET_FRAME_EXTENTS", extents, 4) != 4)
        RequestFrameExtents(window, extents);
    *left = (int)extents[0];
    *right = (int)extents[1];
    *top = (int)extents[2];
    *bottom = (int)extents[3];
}

namespace {

bool grabRefused = false;

int NoteGrabRefused(Display *, XErrorEvent *error)
{
    if (error->error_code == BadAccess) grabRefused = true;
    return 0;
}

}  // namespace

std::string ReadDesktopDpi()
{
    const char *resources = display != nullptr ? XResourceManagerString(display) : nullptr;
    if (resources == nullptr) return "";
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char *type = nullptr;
    XrmValue value = {};
    std::string dpi;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr)
        dpi.assign(value.addr, strnlen(value.addr, value.size));
    XrmDestroyDatabase(database);
    return dpi;
}

// Grabs the chord for a moment: the server refuses the grab (BadAccess) when another client
// holds it. The grab is let go at once.
bool ControlF12Taken()
{
    if (display == nullptr) return false;
    KeyCode f12 = XKeysymToKeycode(display, XK_F12);
    if (f12 == 0) return false;
    Window root = DefaultRootWindow(display);
    XSync(display, False);
    grabRefused = false;
    int (*previous)(Display *, XErrorEvent *) = XSetErrorHandler(NoteGrabRefused);
    XGrabKey(display, f12, ControlMask, root, False, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    if (!grabRefused) XUngrabKey(display, f12, ControlMask, root);
    XSync(display, False);
    XSetErrorHandler(previous);
    return grabRefused;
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

int WatchDescriptor(bool *news)
{
    *news = destroyed || contentsLost;
    if (display == nullptr || watched == 0) return -1;
    *news = *news || XEventsQueued(display, QueuedAfterFlush) > 0;
    return ConnectionNumber(display);
}

void CloseDisplayCheck()
{
    if (display != nullptr) XCloseDisplay(display);
    display = nullptr;
}

void SayNoWindow(DisplayStatus display)
{
    const char *name = std::getenv("DISPLAY");
    if (name == nullptr) name = Translated("not set");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    if (display == DisplayMissing && std::getenv("DISPLAY") == nullptr && wayland != nullptr && *wayland != '\0')
        // A Wayland session without Xwayland: the user is at a desktop, but it offers no X11.
        std::fprintf(stderr, Translated("cannot open a window: this program needs an X11 display, and this Wayland "
                                        "session (WAYLAND_DISPLAY=%s) offers none; the desktop's Xwayland or an X11 "
                                        "session provides one\n"), wayland);
    else if (display == DisplayMissing)
        std::fprintf(stderr, Translated("cannot open a window: no display reachable (DISPLAY=%s); start it from a "
                                        "graphical desktop, or in a virtual one with xvfb-run\n"), name);
    else if (display == DisplayRefused)
        std::fprintf(stderr, Translated("cannot open a window: the display refused the connection (DISPLAY=%s)\n"), name);
    else if (display == DisplayWithoutOpenGL)
        std::fputs(Translated("cannot open a window: the display offers no OpenGL (GLX)\n"), stderr);
    else
        std::fputs(Translated("cannot open a window: the window or its OpenGL context could not be created\n"), stderr);
}
