// Draws a canvas list with exactly the pixels that drawing its items one by one through
// raylib gives, in fewer and cheaper GPU calls, into the picture (picture_show.h). Needs the
// window open.
// SPDX-License-Identifier: Zlib
#pragma once

#include "canvas.h"

void DrawListFast(const canvas::List &list);

// Gives back the renderer's shaders and render textures; call before CloseWindow.
void UnloadFastDraw();
