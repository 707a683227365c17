// Checks the X display before raylib tries it: raylib's X11 backend crashes in InitWindow
// when no display can be opened, and hangs or crashes there when the display offers no
// OpenGL. Kept apart because Xlib's and GLX's names clash with raylib's.
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdio>

#include "display_check.h"

// True when the display can give a window an OpenGL context of today's kind: GLX 1.3 or
// later (which creates contexts from framebuffer configurations) and at least one RGBA,
// double-buffered configuration that can draw to a window.
static bool OffersOpenGL(Display *display)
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

DisplayStatus CheckDisplay()
{
    Display *display = XOpenDisplay(nullptr);
    if (display == nullptr) return DisplayMissing;
    bool openGL = OffersOpenGL(display);
    XCloseDisplay(display);
    return openGL ? DisplayReady : DisplayWithoutOpenGL;
}

void ReportStartProblem(const char *message) { std::fprintf(stderr, "%s\n", message); }
