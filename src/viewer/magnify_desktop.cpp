// The magnified frame on the desktop: the picture's part of the framebuffer is copied into a
// framebuffer of its own and copied back over the whole window, scaled up with nearest-pixel
// filtering, by framebuffer blits (on llvmpipe much cheaper than drawing a textured quad).
// SPDX-License-Identifier: Zlib
#include "fast_draw.h"
#include "magnify.h"
#include "picture_scale.h"
#include "raylib.h"
#include "rlgl.h"

namespace {

const unsigned int ColorBufferBit = 0x4000;  // GL_COLOR_BUFFER_BIT

RenderTexture2D copy = {};

// A framebuffer of the picture's size to hold the copy.
void FitCopy(int width, int height)
{
    if (copy.id != 0 && copy.texture.width == width && copy.texture.height == height) return;
    UnloadMagnifier();
    copy = LoadRenderTexture(width, height);
}

}  // namespace

void BeginMagnifiedFrame() { UsePictureViewport(); }

void EndMagnifiedFrame()
{
    int scale = PictureScale(), width = PictureWidth(), height = PictureHeight();
    if (scale == 1 || width < 1 || height < 1) return;
    rlDrawRenderBatchActive();
    FitCopy(width, height);
    // Out of the window's framebuffer as it is, then back in scale x scale blocks: the
    // picture's top row goes to the window's top, the rest of the window is background.
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, copy.id);
    rlBlitFramebuffer(0, 0, width, height, 0, 0, width, height, ColorBufferBit);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, 0);
    UseWindowViewport();
    int top = GetScreenHeight(), right = GetScreenWidth();
    DrawRectangle(width * scale, 0, right - width * scale, top, RAYWHITE);
    DrawRectangle(0, height * scale, width * scale, top - height * scale, RAYWHITE);
    rlDrawRenderBatchActive();
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, copy.id);
    rlBlitFramebuffer(0, 0, width, height, 0, top - height * scale, width * scale, top, ColorBufferBit);
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, 0);
}

void UnloadMagnifier()
{
    if (copy.id != 0) UnloadRenderTexture(copy);
    copy = {};
}
