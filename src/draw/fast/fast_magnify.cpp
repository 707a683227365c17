// The frame magnified for a HiDPI desktop (picture_scale.h). The frame is drawn into a
// framebuffer of the picture's own size, exactly as into a window of that size; then it is read
// back and blown up on the CPU, every pixel a scale x scale block, in strips of rows made by
// two threads; each strip is uploaded into a texture of one strip's size as soon as it is made
// and copied from there onto its place in the window, while it is still in the cache. On
// llvmpipe each of these steps is a plain copy when the textures are unsized and blue first,
// like its window, and the copy onto the window turns the rows over (measured: a scaled copy,
// or one drawn as a textured rectangle, costs llvmpipe five to ten times as much).
// SPDX-License-Identifier: Zlib
#include "fast_magnify.h"

#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bgra_target.h"
#include "fast_draw.h"
#include "parallel.h"
#include "picture_scale.h"
#include "picture_shrink.h"
#include "raylib.h"
#include "rlgl.h"

namespace {

// Texels blue first, as llvmpipe keeps its window. What the window shows beside and below the
// magnified picture, where its size is not a whole multiple of the scale: the background.
const uint32_t Opaque = 0xffu << 24;
const uint32_t Background = (uint32_t)RAYWHITE.b | (uint32_t)RAYWHITE.g << 8 | (uint32_t)RAYWHITE.r << 16 | Opaque;

BgraTarget picture, strip;  // the frame at the picture's size; one strip of the window's
std::vector<uint32_t> picturePixels, windowPixels;
int windowPixelsWidth = 0, windowPixelsHeight = 0;

// Rows [from, to) of the window's pixels, top row first, from the picture's (bottom row first,
// as read back): each row of the picture is blown up once and copied to the scale - 1 below.
void Magnify(const uint32_t *small, int width, int height, int scale, uint32_t *big, int bigWidth, int from, int to)
{
    for (int y = from; y < to; y++) {
        uint32_t *row = big + (size_t)y * (size_t)bigWidth;
        if (y % scale != 0 && y > from) {
            std::memcpy(row, row - bigWidth, (size_t)width * (size_t)scale * sizeof(uint32_t));
            continue;
        }
        const uint32_t *in = small + (size_t)(height - 1 - y / scale) * (size_t)width;
        if (scale == 2) {  // the common case, in a loop the compiler makes wide
            for (int x = 0; x < width; x++) row[2 * x] = row[2 * x + 1] = in[x] | Opaque;
            continue;
        }
        for (int x = 0; x < width; x++) std::fill_n(row + (size_t)x * (size_t)scale, scale, in[x] | Opaque);
    }
}

// The window's picture in strips of rows, each small enough to stay in the cache from being
// made to being copied: either thread takes the next strip not yet taken and makes it; the
// calling thread also uploads and copies the strips in order, each once it is made, and makes
// strips itself while the next one is still being made. Where the platform has no second
// thread the calling thread does it all.
const int Strips = 48;

struct StripWork {
    std::atomic<int> next{0};
    std::atomic<bool> made[Strips];
};

void MagnifyAndCopy(int width, int height, int scale, int bigWidth, int bigHeight)
{
    int shown = std::min(width, bigWidth / scale), rows = std::min(height * scale, bigHeight);
    auto rowsOf = [&](int k, int *from, int *to) {
        *from = bigHeight * k / Strips;
        *to = bigHeight * (k + 1) / Strips;
    };
    StripWork work;
    for (std::atomic<bool> &m : work.made) m.store(false);
    auto make = [&](int k) {
        int from, to;
        rowsOf(k, &from, &to);
        // The rows past the blocks keep the background.
        if (from < rows)
            Magnify(picturePixels.data(), shown, height, scale, windowPixels.data(), bigWidth, from, std::min(to, rows));
        work.made[k].store(true, std::memory_order_release);
        work.made[k].notify_one();
    };
    auto makeNext = [&] {
        int k = work.next.fetch_add(1);
        if (k < Strips) make(k);
        return k < Strips;
    };
    glBindTexture(GL_TEXTURE_2D, strip.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, strip.framebuffer);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, 0);
    RunInTwo([&](int part) {
        if (part == 1) {
            while (makeNext()) {}
            return;
        }
        for (int k = 0; k < Strips; k++) {
            while (!work.made[k].load(std::memory_order_acquire))
                if (!makeNext()) work.made[k].wait(false, std::memory_order_acquire);
            int from, to;
            rowsOf(k, &from, &to);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bigWidth, to - from, GlBgra, GL_UNSIGNED_BYTE,
                            windowPixels.data() + (size_t)from * (size_t)bigWidth);
            // The strip's first row is the window's row from, counted from the top: the copy
            // turns the rows over.
            rlBlitFramebuffer(0, 0, bigWidth, to - from, 0, bigHeight - from, bigWidth, bigHeight - to, GlColorBufferBit);
        }
    });
    glBindTexture(GL_TEXTURE_2D, 0);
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

unsigned int PictureFramebuffer() { return PictureIsWindow() ? 0 : picture.framebuffer; }

void UsePictureFramebuffer()
{
    if (PictureIsWindow()) return;
    rlDrawRenderBatchActive();
    if (!FitBgraTarget(&picture, std::max(1, PictureWidth()), std::max(1, PictureHeight()))) return;
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, picture.framebuffer);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, picture.framebuffer);
    UseViewport(picture.width, picture.height);
}

void MagnifyFrame()
{
    int scale = PictureScale(), width = picture.width, height = picture.height;
    int bigWidth = GetScreenWidth(), bigHeight = GetScreenHeight();
    if (PictureIsWindow() || picture.framebuffer == 0) return;
    rlDrawRenderBatchActive();
    if (PictureShrunk()) ShrinkFrame(picture.framebuffer, width, height, bigWidth, bigHeight);
    else if (FitBgraTarget(&strip, bigWidth, bigHeight / Strips + 1)) {
        // Both buffers are kept from frame to frame, so that a frame allocates nothing.
        picturePixels.resize((size_t)width * (size_t)height);
        if (windowPixelsWidth != bigWidth || windowPixelsHeight != bigHeight) {
            windowPixels.assign((size_t)bigWidth * (size_t)bigHeight, Background);
            windowPixelsWidth = bigWidth;
            windowPixelsHeight = bigHeight;
        }
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, width, height, GlBgra, GL_UNSIGNED_BYTE, picturePixels.data());
        MagnifyAndCopy(width, height, scale, bigWidth, bigHeight);
    }
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, 0);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, 0);
    UseViewport(bigWidth, bigHeight);
}

void UnloadMagnifier()
{
    UnloadShrinker();
    FreeBgraTarget(&picture);
    FreeBgraTarget(&strip);
    std::vector<uint32_t>().swap(picturePixels);
    std::vector<uint32_t>().swap(windowPixels);
    windowPixelsWidth = windowPixelsHeight = 0;
}
