// Draws a canvas list with exactly the pixels that drawing its items one by one through
// raylib gives, in fewer and cheaper GPU calls. Needs the window open.
// SPDX-License-Identifier: Zlib
#pragma once

#include "canvas.h"

void DrawListFast(const canvas::List &list);

// Points raylib's drawing at the picture (picture_scale.h): at a scale above 1, its viewport
// and projection cover the picture's size at the bottom left of the window's framebuffer,
// where the frame is drawn before it is magnified. The renderer's own texture passes set it
// again after them. At scale 1 raylib's own viewport is the picture's and nothing is done.
void UsePictureViewport();

// raylib's drawing over the whole window again, as raylib sets it up.
void UseWindowViewport();

// Gives back the renderer's shaders and render textures; call before CloseWindow.
void UnloadFastDraw();
