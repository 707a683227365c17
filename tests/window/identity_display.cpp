// A private X display for the pixel-identity tests, and real mouse input on it.
// SPDX-License-Identifier: Zlib
#include "identity_display.h"

#include <cstdlib>

#include "xharness.h"

static VirtualDisplay display;

bool StartTestDisplay(int width, int height, std::string *error)
{
    if (!display.start(width, height, error)) return false;
    setenv("DISPLAY", display.name.c_str(), 1);
    return true;
}

void StopTestDisplay() { display.stop(); }

bool PointerOnWindow(const std::string &title, int x, int y, bool buttonDown)
{
    Window w = FindWindowByTitle(display.x, title, 5000);
    if (w == 0) return false;
    MoveMouse(display.x, w, x, y);
    MouseButton(display.x, buttonDown);
    return true;
}
