// The picture shown scaled down (picture_shrink.h). Read back, averaged on the CPU in two
// bands of rows, one a thread (area_average.h: smooth, and the same on every renderer), and
// uploaded into a texture of the window's size, blue first, which is copied onto the window
// turning its rows over: both plain copies on llvmpipe, as the magnified frame's are.
// SPDX-License-Identifier: Zlib
#include "picture_shrink.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "area_average.h"
#include "bgra_target.h"
#include "parallel.h"
#include "picture_scale.h"
#include "raylib.h"
#include "rlgl.h"

namespace {

const uint32_t Background = (uint32_t)RAYWHITE.b | (uint32_t)RAYWHITE.g << 8 | (uint32_t)RAYWHITE.r << 16 | 0xffu << 24;

BgraTarget shown;  // what the window shows, top row first
std::vector<uint32_t> picturePixels, windowPixels;
AverageTaps across, down;
int tapsFor[4] = {0, 0, 0, 0};  // the sizes the taps were made for

void FitTaps(int width, int height, int shownWidth, int shownHeight)
{
    int sizes[4] = {width, height, shownWidth, shownHeight};
    if (std::equal(sizes, sizes + 4, tapsFor)) return;
    across = AverageTapsFor(width, shownWidth);
    down = AverageTapsFor(height, shownHeight);
    std::copy(sizes, sizes + 4, tapsFor);
}

}  // namespace

void ShrinkFrame(unsigned int picture, int width, int height, int windowWidth, int windowHeight)
{
    int shownWidth = ShownWidth(), shownHeight = ShownHeight();
    if (shownWidth < 1 || shownHeight < 1 || shownWidth > width || shownHeight > height) return;
    // At least the window's size and the shown picture's, should someone make the window
    // smaller than that. Both buffers are kept from frame to frame, so that a frame allocates
    // nothing; what lies beside and below the picture keeps the background.
    int bufferWidth = std::max(windowWidth, shownWidth), bufferHeight = std::max(windowHeight, shownHeight);
    picturePixels.resize((size_t)width * (size_t)height);
    if (shown.width != bufferWidth || shown.height != bufferHeight) {
        windowPixels.assign((size_t)bufferWidth * (size_t)bufferHeight, Background);
        if (!FitBgraTarget(&shown, bufferWidth, bufferHeight)) return;
    }
    FitTaps(width, height, shownWidth, shownHeight);
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, picture);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GlBgra, GL_UNSIGNED_BYTE, picturePixels.data());
    // Read back bottom row first: the averaging walks it from its top row upwards.
    const uint32_t *top = picturePixels.data() + (size_t)(height - 1) * (size_t)width;
    RunInTwo([&](int part) {
        int from = part == 0 ? 0 : shownHeight / 2, to = part == 0 ? shownHeight / 2 : shownHeight;
        AverageRows(top, -(ptrdiff_t)width, windowPixels.data(), bufferWidth, across, down, from, to);
    });
    glBindTexture(GL_TEXTURE_2D, shown.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bufferWidth, bufferHeight, GlBgra, GL_UNSIGNED_BYTE, windowPixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // The texture's first row is the window's top one: the copy turns the rows over.
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, shown.framebuffer);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, 0);
    rlBlitFramebuffer(0, 0, windowWidth, windowHeight, 0, windowHeight, windowWidth, 0, GlColorBufferBit);
}

void UnloadShrinker()
{
    FreeBgraTarget(&shown);
    std::vector<uint32_t>().swap(picturePixels);
    std::vector<uint32_t>().swap(windowPixels);
    std::fill(tapsFor, tapsFor + 4, 0);
}
