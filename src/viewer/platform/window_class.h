// Names the viewer's window for the desktop (window_class_x11.cpp; on Windows,
// window_class_windows.cpp). Free of raylib's names, so that the Xlib code
// behind it can include this.
// SPDX-License-Identifier: Zlib
#pragma once

// Sets WM_CLASS on the X window (raylib's window handle): the instance is the name the
// program was started under, the class the program's file name with a capital first
// letter ("ondalux", "Ondalux"), which the menu entries name as StartupWMClass. Also sets
// _NET_WM_PID and WM_CLIENT_MACHINE, so that a dock can tell the process behind the window.
void NameViewerWindow(void *windowHandle);
