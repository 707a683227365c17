// The frame's way to the window: it is drawn into the picture (picture_scale.h), and the
// picture is then shown on the window. Where the window is the picture (scale 1) both steps
// leave everything as it is; at a whole scale above 1 the picture is drawn into a framebuffer
// of its own size and shown magnified, and one that keeps its size on a smaller window is
// shown scaled down. Needs the window open.
// SPDX-License-Identifier: Zlib
#pragma once

// After BeginDrawing (and again after drawing into a texture): raylib's drawing pointed at
// the picture, with its viewport and projection set to the picture's size.
void DrawIntoPicture();

// The framebuffer the frame is drawn into: 0, the window's, where the window is the picture.
unsigned int PictureFramebuffer();

// Before EndDrawing: the picture drawn shown over the whole window.
void ShowPicture();

// Gives back the framebuffers and textures; call before CloseWindow.
void UnloadPictureShow();
