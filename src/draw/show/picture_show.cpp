// How the picture reaches the window (picture_show.h): as it is where the window is the
// picture, else drawn into a framebuffer of its own and shown magnified or shrunk (magnify.h).
// SPDX-License-Identifier: Zlib
#include "picture_show.h"

#include "magnify.h"
#include "picture_scale.h"

void DrawIntoPicture()
{
    if (!PictureIsWindow()) DrawIntoMagnifiedPicture();
}

unsigned int PictureFramebuffer() { return PictureIsWindow() ? 0 : MagnifiedPictureFramebuffer(); }

void ShowPicture()
{
    if (!PictureIsWindow()) ShowMagnifiedPicture();
}

void UnloadPictureShow() { UnloadMagnifiedPicture(); }
