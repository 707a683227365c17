// What the X display can do for the viewer's window. Free of raylib's names, so that the
// Xlib and GLX code that answers it can include this.
#pragma once

// None can be opened, one is there but offers no OpenGL (GLX), or it is ready.
enum DisplayStatus { DisplayReady, DisplayMissing, DisplayWithoutOpenGL };

DisplayStatus CheckDisplay();
