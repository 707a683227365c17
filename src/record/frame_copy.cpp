// The kept copy of the picture on screen, read back at most once per picture drawn.
// SPDX-License-Identifier: Zlib
#include "frame_copy.h"

#include <cstring>
#include <vector>

#include "read_back.h"

namespace {

struct FrameCopy {
    bool held = false;
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
};

FrameCopy copy;

}  // namespace

void ForgetFrameCopy() { copy.held = false; }

bool HoldsFrameCopy(int width, int height) { return copy.held && copy.width == width && copy.height == height; }

void CopyFrame(unsigned char *pixels, int width, int height)
{
    if (!HoldsFrameCopy(width, height)) {
        copy.pixels.resize((size_t)width * (size_t)height * 4);
        ReadBackFrame(copy.pixels.data(), width, height);
        copy.width = width;
        copy.height = height;
        copy.held = true;
    }
    std::memcpy(pixels, copy.pixels.data(), copy.pixels.size());
}
