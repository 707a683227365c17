// A picture made on the CPU and copied onto a framebuffer strip by strip, each strip as soon
// as it is made and while it is still in the cache: two threads make the strips (the calling
// thread among them, while it waits), and the calling thread uploads each into a texture of
// one strip's size and copies it onto its place. On llvmpipe both are plain copies
// (bgra_target.h). The strips take turns in a few buffers, so the picture is never in memory
// whole; memory from one frame to the next: the buffers and one strip's texture.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "bgra_target.h"
#include "pixels.h"

struct StripCopy {
    BgraTarget strip;
    std::vector<uint32_t> buffers;
};

// Ready to copy a picture of width x height (a strip's texture made); false when OpenGL has
// none to give.
bool FitStripCopy(StripCopy *c, int width, int height);

// The picture of width x height onto the framebuffer (0: the window) whose rows number
// framebufferHeight, its top row on the framebuffer's top row. make(strip, to) is called once
// for each strip, on either thread, to set every pixel of to.held, a band of whole rows.
// prepare(strip, from, to), when given, is called first on the calling thread, in order and
// a few strips ahead, for what the strip of rows from .. to - 1 needs of OpenGL (it may bind
// any framebuffer for reading). Needs
// FitStripCopy first. The framebuffer is bound for reading and drawing afterwards.
using MakeStrip = std::function<void(int strip, Pixels to)>;
using PrepareStrip = std::function<void(int strip, int from, int to)>;
void CopyInStrips(StripCopy *c, int width, int height, unsigned int framebuffer, int framebufferHeight,
                  const MakeStrip &make, const PrepareStrip &prepare = nullptr);

// How many strips are under way at most: the strip numbers prepare and make get are told apart
// by their remainder after division by this.
inline constexpr int StripsUnderWay = 4;

void FreeStripCopy(StripCopy *c);
