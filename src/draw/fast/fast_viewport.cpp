// raylib's viewport and projection set to the picture's size or the window's (fast_draw.h).
// SPDX-License-Identifier: Zlib
#include "fast_draw.h"
#include "picture_scale.h"
#include "raylib.h"
#include "rlgl.h"

// A viewport of width x height at the framebuffer's bottom left, with y counted downwards.
static void UseViewport(int width, int height)
{
    rlDrawRenderBatchActive();
    rlViewport(0, 0, width, height);
    rlMatrixMode(RL_PROJECTION);
    rlLoadIdentity();
    rlOrtho(0, width, height, 0, 0, 1);
    rlMatrixMode(RL_MODELVIEW);
    rlLoadIdentity();
}

void UsePictureViewport()
{
    if (PictureScale() != 1) UseViewport(PictureWidth(), PictureHeight());
}

void UseWindowViewport() { UseViewport(GetScreenWidth(), GetScreenHeight()); }
