// What differs between the desktop and the browser around the viewer's window: whether a
// window can be had, what an opened window is given, and how the frames are run. One file
// per platform answers it: platform_desktop.cpp and platform_web.cpp.
#pragma once

// Desktop: checks the display and, when no window can be had, says why on standard error.
// Browser: always true (the page has its canvas).
bool PlatformCanOpenWindow();

// raylib's SetConfigFlags and InitWindow; the browser keeps the canvas's size to itself.
void PlatformInitWindow(int width, int height, const char *title, unsigned int configFlags);

// Desktop: the project's icon on the window. Browser: nothing, the page has its own.
void PlatformWindowOpened();

// Runs frame once per shown frame. Desktop: 60 times a second until the window is asked to
// close (its close button, Escape), then returns. Browser: at every animation frame of the
// page, and never returns; a page cannot close itself, so Escape does nothing there.
void RunFrames(void (*frame)());
