// The frame magnified for a HiDPI desktop (picture_scale.h): drawn at the picture's size at
// the bottom left of the window's framebuffer, then shown over the whole window with every
// pixel a scale x scale block. On the web, and at scale 1 everywhere, nothing is done.
// SPDX-License-Identifier: Zlib
#pragma once

// After BeginDrawing: raylib's drawing goes to the picture's part of the framebuffer.
void BeginMagnifiedFrame();

// Before EndDrawing, after the capture: the picture shown magnified, nearest pixel.
void EndMagnifiedFrame();

// Gives back the picture's copy; call before CloseWindow.
void UnloadMagnifier();
