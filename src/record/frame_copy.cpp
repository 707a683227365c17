// The kept copy of the picture on screen, read back at most once per picture drawn.
// SPDX-License-Identifier: Zlib
#include "frame_copy.h"

#include "read_back.h"

namespace {

struct FrameCopy {
    int width = 0, height = 0;
    std::shared_ptr<const std::vector<unsigned char>> pixels;  // none when no copy is kept
};

FrameCopy copy;

}  // namespace

void ForgetFrameCopy() { copy.pixels.reset(); }

bool HoldsFrameCopy(int width, int height)
{
    return copy.pixels != nullptr && copy.width == width && copy.height == height;
}

std::shared_ptr<const std::vector<unsigned char>> CopyOfFrame(int width, int height)
{
    if (!HoldsFrameCopy(width, height)) {
        auto pixels = std::make_shared<std::vector<unsigned char>>((size_t)width * (size_t)height * 4);
        ReadBackFrame(pixels->data(), width, height);
        copy.width = width;
        copy.height = height;
        copy.pixels = pixels;
    }
    return copy.pixels;
}
