// The frame magnified for a HiDPI desktop (magnify.h), or shrunk for a screen too small for it
// (picture_shrink.h). The frame is drawn into a framebuffer of the picture's own size, exactly
// as into a window of that size; then, to magnify it, it is read back and blown up on the CPU, every pixel a scale x scale block, strip by strip on two threads, each
// strip copied onto its place in the window while it is still in the cache (strip_copy.h).
// On llvmpipe each step is a plain copy (measured: a scaled copy, or one drawn as a textured
// rectangle, costs llvmpipe five to ten times as much).
// SPDX-License-Identifier: Zlib
#include "magnify.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bgra_target.h"
#include "picture_scale.h"
#include "picture_shrink.h"
#include "raylib.h"
#include "rlgl.h"
#include "strip_copy.h"

namespace {

// Texels blue first, as llvmpipe keeps its window. What the window shows beside and below the
// magnified picture, where its size is not a whole multiple of the scale: the background.
const uint32_t Opaque = 0xffu << 24;
const uint32_t Background = (uint32_t)RAYWHITE.b | (uint32_t)RAYWHITE.g << 8 | (uint32_t)RAYWHITE.r << 16 | Opaque;

BgraTarget picture;   // the frame at the picture's size
StripCopy window;     // the window's pixels, strip by strip
std::vector<uint32_t> picturePixels;  // for each strip under way, its rows read back

// Each of n pixels twice, opaque: the common scale, four pixels at a time in the compilers'
// vectors.
void Double(const uint32_t *in, int n, uint32_t *out)
{
    typedef uint32_t Four __attribute__((vector_size(16)));
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        Four v;
        std::memcpy(&v, in + x, sizeof v);
        v |= Opaque;
        Four low = __builtin_shufflevector(v, v, 0, 0, 1, 1), high = __builtin_shufflevector(v, v, 2, 2, 3, 3);
        std::memcpy(out + 2 * x, &low, sizeof low);
        std::memcpy(out + 2 * x + 4, &high, sizeof high);
    }
    for (; x < n; x++) out[2 * x] = out[2 * x + 1] = in[x] | Opaque;
}

// The picture's rows that a strip of the window's rows from .. to - 1 shows, up to `rows`,
// the rows of the picture shown.
void SourceRows(int from, int to, int scale, int rows, int *first, int *end)
{
    *first = std::min(from, rows) / scale;
    *end = (std::min(to, rows) + scale - 1) / scale;
}

// The window's rows of `to`, from the picture's rows read back up to row end - 1, bottom row
// first: each row of the picture is blown up once and copied to the rows of its block below
// it; `shown` columns and `rows` rows are blocks, the rest background.
void Magnify(const uint32_t *small, int width, int end, int scale, int shown, int rows, Pixels to)
{
    const int bigWidth = to.held.x1, blocks = shown * scale;
    for (int y = to.held.y0; y < to.held.y1; y++) {
        uint32_t *row = PixelAt(to, 0, y);
        if (y >= rows) {
            std::fill_n(row, bigWidth, Background);
            continue;
        }
        if (y % scale != 0 && y > to.held.y0) {
            std::memcpy(row, PixelAt(to, 0, y - 1), (size_t)bigWidth * sizeof(uint32_t));
            continue;
        }
        const uint32_t *in = small + (size_t)(end - 1 - y / scale) * (size_t)width;
        if (scale == 2) Double(in, shown, row);
        else
            for (int x = 0; x < shown; x++) std::fill_n(row + (size_t)x * (size_t)scale, scale, in[x] | Opaque);
        std::fill(row + blocks, row + bigWidth, Background);
    }
}

// A viewport of width x height at the framebuffer's bottom left, with y counted downwards.
void UseViewport(int width, int height)
{
    rlViewport(0, 0, width, height);
    rlMatrixMode(RL_PROJECTION);
    rlLoadIdentity();
    rlOrtho(0, width, height, 0, 0, 1);
    rlMatrixMode(RL_MODELVIEW);
    rlLoadIdentity();
}

}  // namespace

unsigned int MagnifiedPictureFramebuffer() { return picture.framebuffer; }

void DrawIntoMagnifiedPicture()
{
    rlDrawRenderBatchActive();
    if (!FitBgraTarget(&picture, std::max(1, PictureWidth()), std::max(1, PictureHeight()))) return;
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, picture.framebuffer);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, picture.framebuffer);
    UseViewport(picture.width, picture.height);
}

void ShowMagnifiedPicture()
{
    int scale = PictureScale(), width = picture.width, height = picture.height;
    int bigWidth = GetScreenWidth(), bigHeight = GetScreenHeight();
    if (picture.framebuffer == 0) return;
    rlDrawRenderBatchActive();
    if (PictureShrunk()) ShrinkFrame(picture.framebuffer, width, height, bigWidth, bigHeight);
    else if (FitStripCopy(&window, bigWidth, bigHeight)) {
        // Each strip's rows of the picture are read back just before it is made, so that they
        // are still in the cache; the buffers are kept from frame to frame.
        const int shown = std::min(width, bigWidth / scale), rows = std::min(height * scale, bigHeight);
        const size_t slot = (size_t)width * (size_t)(window.strip.height / scale + 2);
        picturePixels.resize(StripsUnderWay * slot);
        auto source = [&](int strip) { return picturePixels.data() + (size_t)(strip % StripsUnderWay) * slot; };
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        auto readBack = [&](int strip, int from, int to) {
            int first, end;
            SourceRows(from, to, scale, rows, &first, &end);
            rlBindFramebuffer(RL_READ_FRAMEBUFFER, picture.framebuffer);
            if (first < end)  // OpenGL counts the rows from the bottom
                glReadPixels(0, height - end, width, end - first, GlBgra, GL_UNSIGNED_BYTE, source(strip));
        };
        auto magnify = [&](int strip, Pixels to) {
            int first, end;
            SourceRows(to.held.y0, to.held.y1, scale, rows, &first, &end);
            Magnify(source(strip), width, end, scale, shown, rows, to);
        };
        CopyInStrips(&window, bigWidth, bigHeight, 0, bigHeight, magnify, readBack);
    }
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, 0);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, 0);
    UseViewport(bigWidth, bigHeight);
}

void UnloadMagnifiedPicture()
{
    UnloadShrinker();
    FreeBgraTarget(&picture);
    FreeStripCopy(&window);
    std::vector<uint32_t>().swap(picturePixels);
}
