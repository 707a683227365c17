// The picture's magnification and size.
// SPDX-License-Identifier: Zlib
#include "picture_scale.h"

#include "raylib.h"

static int pictureScale = 1;

// Anything below 1 becomes 1, so the divisions below never divide by zero.
void SetPictureScale(int scale) { pictureScale = scale >= 1 ? scale : 1; }

int PictureScale() { return pictureScale; }

// At scale 2, a window 1001 wide gives 500.
int PictureWidth() { return GetScreenWidth() / pictureScale; }

int PictureHeight() { return GetScreenHeight() / pictureScale; }
