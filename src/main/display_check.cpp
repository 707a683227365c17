// Checks the X display before raylib tries it: raylib's X11 backend crashes in InitWindow
// when no display can be opened. Kept apart because Xlib's names clash with raylib's.
#include <X11/Xlib.h>

bool DisplayReachable()
{
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XCloseDisplay(display);
    return true;
}
