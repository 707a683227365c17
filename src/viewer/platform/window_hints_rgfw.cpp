// Framebuffer hints for raylib 6.0's RGFW window layer, which takes them from its global
// record of OpenGL hints when it creates the window. The record is reached by its name in the
// library; a raylib built on another window layer has no such name, and nothing is asked.
// (src/draw/fast/mirrored_rules.h lists this with the other rules read from raylib's source.)
// SPDX-License-Identifier: Zlib
#include "raylib.h"
#include "window_hints.h"

#if RAYLIB_VERSION_MAJOR == 6 && RAYLIB_VERSION_MINOR == 0
// The start of RGFW's RGFW_glHints as in raylib 6.0: ten ints up to the depth size.
struct RgfwHintsStart {
    int stencil, samples, stereo, auxBuffers, doubleBuffer, red, green, blue, alpha, depth;
};
extern "C" __attribute__((weak)) RgfwHintsStart *RGFW_globalHints_OpenGL;

void AskForNoDepthBuffer()
{
    if (&RGFW_globalHints_OpenGL != nullptr && RGFW_globalHints_OpenGL != nullptr) RGFW_globalHints_OpenGL->depth = 0;
}
#else
void AskForNoDepthBuffer() {}
#endif
