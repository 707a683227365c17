// Names the viewer's window for the desktop (window_class_x11.cpp; on Windows,
// window_class_windows.cpp). Free of raylib's names, so that the Xlib code
// behind it can include this.
// SPDX-License-Identifier: Zlib
#pragma once

// Sets WM_CLASS on the X window (raylib's window handle): the instance is the name the
// program was started under, the class the program's file name with a capital first
// letter ("ondalux", "Ondalux"), which the menu entries name as StartupWMClass. Also sets
// _NET_WM_PID and WM_CLIENT_MACHINE, so that a dock can tell the process behind the window.
// Call it while the window is still hidden (raylib's FLAG_WINDOW_HIDDEN), so that a window
// manager's rules by class see WM_CLASS when it maps the window.
void NameViewerWindow(void *windowHandle);

// Asks the window manager to offer moving, minimising and closing only, not resizing,
// maximising or fullscreen (Motif's window manager hints, which xfwm4, kwin and mutter read
// besides the size hints; min = max size alone lets xfwm4 and kwin stretch a window to
// fullscreen). Set before the window is shown.
void AskForFixedSize(void *windowHandle);

// Moves the hidden window to x, y (its frame's top-left corner) at width x height, and says in
// the size hints (WM_NORMAL_HINTS) that the program chose that place, so that a window manager
// keeps it there instead of placing the window by its own rule (openbox, xfwm4). Done on a
// connection of its own and waited for, so that it is in place when the window is shown.
void AskForPlace(void *windowHandle, int x, int y, int width, int height);

// Shows the hidden window and waits (up to 2 seconds) until it is on the screen, then sets
// _NET_WM_BYPASS_COMPOSITOR to 0, "no preference": raylib 6.0 on RGFW maps the window itself
// on show and writes that property from a one-byte variable as a 32-bit value, so it carries
// whatever lay beside it. Mapped here, raylib finds the window shown and leaves it alone.
void ShowViewerWindow(void *windowHandle);
