// The picture's magnification and size.
// SPDX-License-Identifier: Zlib
#include "picture_scale.h"

#include "raylib.h"

static int pictureScale = 1;

// The shrunk picture's own size and the size it is shown at; 0 when not shrunk.
static int keptWidth = 0, keptHeight = 0, keptShownWidth = 0, keptShownHeight = 0;

// Anything below 1 becomes 1, so the divisions below never divide by zero.
void SetPictureScale(int scale) { pictureScale = scale >= 1 ? scale : 1; }

int PictureScale() { return pictureScale; }

void SetPictureShrunk(int width, int height, int shownWidth, int shownHeight)
{
    keptWidth = width;
    keptHeight = height;
    keptShownWidth = shownWidth;
    keptShownHeight = shownHeight;
}

bool PictureShrunk() { return keptWidth > 0; }

int ShownWidth() { return keptShownWidth; }

int ShownHeight() { return keptShownHeight; }

bool PictureIsWindow() { return pictureScale == 1 && !PictureShrunk(); }

int PictureWidth() { return PictureShrunk() ? keptWidth : GetScreenWidth() / pictureScale; }

int PictureHeight() { return PictureShrunk() ? keptHeight : GetScreenHeight() / pictureScale; }
