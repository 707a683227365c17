// The magnified frame's framebuffers (fast_draw.h: UsePictureFramebuffer, MagnifyFrame).
// SPDX-License-Identifier: Zlib
#pragma once

// The framebuffer the frame is drawn into: the window's (0) at scale 1, else the picture's own.
unsigned int PictureFramebuffer();

void UnloadMagnifier();
