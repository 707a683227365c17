// The pixel-identity tests' X side: a private display, and the mouse on it. Free of Xlib's
// names, so that the raylib side can include it.
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

// Starts a private Xvfb screen of the given size and points DISPLAY at it; false and a
// reason when it cannot.
bool StartTestDisplay(int width, int height, std::string *error);
void StopTestDisplay();

// Moves the pointer to (x, y) of the window titled title, and presses or releases the left
// button there.
bool PointerOnWindow(const std::string &title, int x, int y, bool buttonDown);
