// The frame magnified in a web page (magnify.h), where the canvas has the screen's pixels and
// the picture is drawn at its CSS size: drawn into a render texture of the picture's own size,
// exactly as into a canvas of that size, then copied onto the canvas in one blit with nearest
// filtering, every pixel a scale x scale block. WebGL 2 blits between framebuffers on the GPU;
// nothing is read back. A page never shrinks the picture: where it shows smaller, the page
// scales the canvas down.
// SPDX-License-Identifier: Zlib
#include <algorithm>

#include "magnify.h"
#include "picture_scale.h"
#include "raylib.h"
#include "rlgl.h"

namespace {

RenderTexture2D picture = {};

const int GlColorBufferBit = 0x4000;

}  // namespace

unsigned int MagnifiedPictureFramebuffer() { return picture.id; }

void DrawIntoMagnifiedPicture()
{
    int width = std::max(1, PictureWidth()), height = std::max(1, PictureHeight());
    if (picture.id == 0 || picture.texture.width != width || picture.texture.height != height) {
        rlDrawRenderBatchActive();
        UnloadRenderTexture(picture);
        picture = LoadRenderTexture(width, height);
    }
    if (IsRenderTextureValid(picture)) BeginTextureMode(picture);
}

void ShowMagnifiedPicture()
{
    int scale = PictureScale(), width = picture.texture.width, height = picture.texture.height;
    int bigWidth = GetScreenWidth(), bigHeight = GetScreenHeight();
    if (!IsRenderTextureValid(picture)) return;
    EndTextureMode();        // the canvas again, with its viewport
    rlDisableScissorTest();  // a blit and a clear are both cut by the scissor
    // Beside and below the blocks, where the canvas is not a whole multiple of the scale: the
    // background. The picture's top row goes to the canvas' top.
    if (bigWidth != width * scale || bigHeight != height * scale) ClearBackground(RAYWHITE);
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, picture.id);
    rlBlitFramebuffer(0, 0, width, height, 0, bigHeight - height * scale, width * scale, bigHeight, GlColorBufferBit);
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, 0);
}

void UnloadMagnifiedPicture()
{
    UnloadRenderTexture(picture);
    picture = RenderTexture2D{};
}
