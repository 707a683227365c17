// Names the viewer's window for the desktop on Windows: nothing to set, since the task bar
// groups windows by their program's file and takes the icon from its resources, and nothing
// to show by hand.
// SPDX-License-Identifier: Zlib
#include "window_class.h"

void NameViewerWindow(void *) {}

// raylib's window without FLAG_WINDOW_RESIZABLE has no maximise box on Windows already.
void AskForFixedSize(void *) {}

// Windows keeps a window where the program put it (raylib's SetWindowPosition).
void AskForPlace(void *, int, int, int, int) {}

// raylib shows the window itself when its hidden state is cleared.
void ShowViewerWindow(void *) {}
