// Decodes an animated GIF with giflib into whole pictures, one per frame, for the recording
// tests.
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>
#include <vector>

#include "xharness.h"

struct GifFrames {
    std::string error;  // empty when the file decoded
    int width = 0, height = 0;
    bool loopsForever = false;  // the application extension with a repeat count of 0
    std::vector<Picture> frames;
    std::vector<int> delaysCs;
};

GifFrames ReadGif(const std::string &path);
