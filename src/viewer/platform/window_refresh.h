// The window system's own word that the window must be drawn again (an expose on X11,
// WM_PAINT on Windows), as raylib's window layer hears it. raylib passes no such event on.
// SPDX-License-Identifier: Zlib
#pragma once

// Starts listening, once the window exists; where raylib's window layer offers no way in,
// nothing is heard.
void ListenForRefresh();

// True when the window system asked for the window to be drawn again since the last call.
bool RefreshAsked();
