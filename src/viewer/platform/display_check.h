// The program's own link to the display, beside raylib's (one file per platform:
// display_check_x11.cpp, display_check_windows.cpp): it checks the display before
// raylib tries it (raylib's X11 backend crashes in InitWindow when no display can be opened,
// and hangs or crashes there when the display offers no OpenGL), stays open so that the
// server never sees zero clients between the check and the window, and then watches the
// window. Free of raylib's names, so that the Xlib and GLX code that answers it can include
// this.
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

// None can be opened, the server refused the connection, one is there but offers no OpenGL
// (GLX), or it is ready. A server that does not answer within 5 seconds ends the program
// with a line on standard error and status 1.
enum DisplayStatus { DisplayReady, DisplayMissing, DisplayRefused, DisplayWithoutOpenGL };

// Opens and checks the display; the connection stays open when it is ready.
DisplayStatus CheckDisplay();

// The work area (without panels and docks) of the monitor the window opens on: the one
// holding the pointer, else the primary one; the whole screen stands for the monitor where
// there are no monitors to tell, and for the work area where the window manager names none.
// False without a connection.
bool ReadWorkArea(int *x, int *y, int *width, int *height);

// Where the window's top-left pixel (inside its frame) is on the screen; false when unknown.
bool ReadWindowPlace(unsigned long window, int *x, int *y);

// What the window manager's frame adds around the window on each side; 0 without one. Before
// the window is shown, what the window manager says it will add (on X, it is asked, and given
// half a second to answer).
void ReadFrameExtents(unsigned long window, int *left, int *right, int *top, int *bottom);

// The desktop's resolution in dots per inch as its settings give it to programs, as text (on
// X, Xft.dpi in the X resources, which a HiDPI desktop sets to 192 at 200 %; on Windows, the
// screen's); empty when none is given.
std::string ReadDesktopDpi();

// True when another client holds Control + F12 as its own shortcut (on X, a key grab on the
// root window, as a window manager's keyboard shortcuts are), so that the program never sees
// the chord. False when that cannot be told.
bool ControlF12Taken();

// Watches the window for its destruction by another client and for the loss of what it
// shows, and calls lost (which must end the program) when the connection to the display
// breaks.
void WatchWindow(unsigned long window, void (*lost)());

// True once the window was destroyed by someone else.
bool WindowDestroyed();

// True when the window system has said, since the last call, that the window's contents may
// be lost (uncovered, mapped again, moved or resized), so that its picture must be drawn
// again even though nothing in it changed.
bool WindowContentsLost();

// The watch's connection, for the X11 wait beside the window's own (frame_wait_x11.cpp; on
// Windows the frames' message queue holds everything): its descriptor, -1 without one; *news
// is true when the watch holds what WindowDestroyed or WindowContentsLost has not yet told,
// or events already read from the connection.
int WatchDescriptor(bool *news);

void CloseDisplayCheck();

// Says why no window can be had (display: what the check found; DisplayReady when raylib's
// window itself failed), where the user sees it: on standard error, and on Windows, where
// standard error is not read (a program started from Explorer), in a message box too.
void SayNoWindow(DisplayStatus display);
