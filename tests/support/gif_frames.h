// Decodes an animated GIF with giflib into whole pictures, one per frame, for the recording
// tests and the GIF writer's unit tests.
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>
#include <vector>

#include "picture.h"

struct GifFrames {
    std::string error;  // empty when the file decoded
    int width = 0, height = 0;
    bool loopsForever = false;  // the application extension with a repeat count of 0
    std::vector<Picture> frames;
    std::vector<int> delaysCs;
};

GifFrames ReadGif(const std::string &path);
