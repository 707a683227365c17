// What the X display can do for the viewer's window. Free of raylib's names, so that the
// Xlib and GLX code that answers it can include this.
#pragma once

// None can be opened, one is there but offers no OpenGL (GLX), or it is ready.
enum DisplayStatus { DisplayReady, DisplayMissing, DisplayWithoutOpenGL };

DisplayStatus CheckDisplay();

// Says why the window cannot open, where the user sees it: on standard error, and where a
// program's standard error leads nowhere (a Windows program started from Explorer) in a
// message box too.
void ReportStartProblem(const char *message);
