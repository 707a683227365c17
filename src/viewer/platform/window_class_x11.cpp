// The viewer window's WM_CLASS, _NET_WM_PID and WM_CLIENT_MACHINE, set through a connection
// of its own to the X display raylib opened the window on. Kept apart because Xlib's names
// clash with raylib's.
// SPDX-License-Identifier: Zlib
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <limits.h>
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
