// Draws a canvas list with exactly the pixels that drawing its items one by one through
// raylib gives, in fewer and cheaper GPU calls. Needs the window open.
// SPDX-License-Identifier: Zlib
#pragma once

#include "canvas.h"

void DrawListFast(const canvas::List &list);

// Points raylib's drawing at the picture (picture_scale.h): at a scale above 1 or shrunk, a
// framebuffer of the picture's size, with raylib's viewport and projection set to it, into
// which the frame is drawn before it is magnified or shrunk. Where the window is the picture
// nothing is done.
void UsePictureFramebuffer();

// At a scale above 1, before EndDrawing: the picture drawn at the bottom left shown over the
// whole window, every pixel a scale x scale block, the picture's top row at the window's top;
// a shrunk picture (picture_scale.h) shown scaled down at the window's top left.
void MagnifyFrame();

// Gives back the renderer's shaders and render textures; call before CloseWindow.
void UnloadFastDraw();
