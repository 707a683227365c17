// The display on Windows: the check that OpenGL 3.3 can be had before raylib tries it
// (without it, raylib's window crashes at its first OpenGL call or hangs: no driver, the GDI
// software fallback of a remote desktop), the work area and frame sizes for placing the
// window, and the message when there is none. A hidden window of our own gets a context of
// the plain kind and reads the version it offers. Kept apart because windows.h clashes with
// raylib's names.
// SPDX-License-Identifier: Zlib
#include <windows.h>
#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "display_check.h"
#include "messages.h"
#include "wide_text.h"

namespace {

const char ClassName[] = "OndaluxDisplayCheck";

// True when the context current on this thread says version 3.3 or later.
bool CurrentContextIs33()
{
    const char *version = reinterpret_cast<const char *>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
    return major > 3 || (major == 3 && minor >= 3);
}

// A double-buffered RGBA pixel format on the window's device context, a context on it, and
// its version.
bool WindowOffersOpenGL(HDC dc)
{
    PIXELFORMATDESCRIPTOR wanted = {};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 24;
    wanted.cDepthBits = 24;
    wanted.iLayerType = PFD_MAIN_PLANE;
    int format = ChoosePixelFormat(dc, &wanted);
    if (format == 0 || !SetPixelFormat(dc, format, &wanted)) return false;
    HGLRC context = wglCreateContext(dc);
    if (context == nullptr) return false;
    bool ok = wglMakeCurrent(dc, context) && CurrentContextIs33();
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    return ok;
}

}  // namespace

DisplayStatus CheckDisplay()
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = ClassName;
    if (RegisterClassA(&windowClass) == 0) return DisplayMissing;
    HWND window = CreateWindowA(ClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 16, 16, nullptr, nullptr, instance, nullptr);
    bool openGL = false;
    if (window != nullptr) {
        HDC dc = GetDC(window);
        openGL = dc != nullptr && WindowOffersOpenGL(dc);
        if (dc != nullptr) ReleaseDC(window, dc);
        DestroyWindow(window);
    }
    UnregisterClassA(ClassName, instance);
    if (window == nullptr) return DisplayMissing;
    return openGL ? DisplayReady : DisplayWithoutOpenGL;
}

// The work area of the monitor under the mouse pointer, else of the primary monitor.
bool ReadWorkArea(int *x, int *y, int *width, int *height)
{
    RECT area;
    POINT cursor;
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    HMONITOR monitor = GetCursorPos(&cursor) ? MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY) : nullptr;
    if (monitor != nullptr && GetMonitorInfoA(monitor, &info)) area = info.rcWork;
    else if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0)) return false;
    *x = area.left;
    *y = area.top;
    *width = area.right - area.left;
    *height = area.bottom - area.top;
    return true;
}

bool ReadWindowPlace(unsigned long window, int *x, int *y)
{
    POINT corner = {0, 0};
    if (!ClientToScreen((HWND)(uintptr_t)window, &corner)) return false;
    *x = corner.x;
    *y = corner.y;
    return true;
}

// The frame is what the window's outer rectangle adds to its client area.
void ReadFrameExtents(unsigned long window, int *left, int *right, int *top, int *bottom)
{
    *left = *right = *top = *bottom = 0;
    HWND handle = (HWND)(uintptr_t)window;
    RECT outer, inner;
    if (!GetWindowRect(handle, &outer) || !GetClientRect(handle, &inner)) return;
    POINT origin = {0, 0};
    ClientToScreen(handle, &origin);
    *left = origin.x - outer.left;
    *top = origin.y - outer.top;
    *right = outer.right - origin.x - inner.right;
    *bottom = outer.bottom - origin.y - inner.bottom;
}

// The program says in its manifest that it handles high resolutions itself (per-monitor
// awareness), so Windows does not magnify it, and the screen's resolution is what it is.
std::string ReadDesktopDpi()
{
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return "";
    int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return std::to_string(dpi);
}

// Windows keeps F12 for debuggers, so a trial hot key on it tells nothing about other programs.
bool ControlF12Taken() { return false; }

// A window closed by someone else reaches raylib as a close request on Windows; there is no
// connection to lose.
void WatchWindow(unsigned long, void (*)()) {}

bool WindowDestroyed() { return false; }

// The desktop composes every window on Windows 8 and later and keeps its contents; a window
// restored, refocused or moved is redrawn by the viewer itself (window_desktop.cpp).
bool WindowContentsLost() { return false; }

void CloseDisplayCheck() {}

namespace {

// True when what is written to standard error can be read: it goes to a file, a pipe or a
// console. A GUI program started from Explorer has none; one whose standard error goes to
// NUL has a character device that is no console.
bool ErrorsAreRead()
{
    HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    if (error == nullptr || error == INVALID_HANDLE_VALUE) return false;
    DWORD type = GetFileType(error), mode;
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE || (type == FILE_TYPE_CHAR && GetConsoleMode(error, &mode));
}

}  // namespace

// The message box waits for the user, so it comes only where standard error is not read.
void SayNoWindow(DisplayStatus display)
{
    const char *message = Translated("cannot open a window: the window or its OpenGL context could not be created");
    if (display == DisplayMissing) message = Translated("cannot open a window: no display reachable (no desktop to show it on)");
    if (display == DisplayWithoutOpenGL)
        message = Translated("cannot open a window: the display offers no OpenGL 3.3 (no graphics driver for it, or a "
                             "remote desktop without it)");
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    // The message in UTF-16: the ANSI code page has few of a translation's letters.
    if (!ErrorsAreRead()) MessageBoxW(nullptr, WideText(message).c_str(), L"Ondalux", MB_OK | MB_ICONERROR);
}
