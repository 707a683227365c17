// The picture averaged down for a screen too small for the fixed window: each pixel the mean
// of what it covers, however the rows are walked.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "area_average.h"

namespace {

// A picture of made-up pixels, opaque, blue first.
std::vector<uint32_t> MadeUp(int width, int height, unsigned seed)
{
    std::vector<uint32_t> p((size_t)width * (size_t)height);
    for (uint32_t &v : p) {
        seed = seed * 1103515245u + 12345u;
        v = (seed >> 8 & 0xffffffu) | 0xff000000u;
    }
    return p;
}

// The exact mean of what smaller pixel (x, y) covers, of one channel (0 blue .. 2 red).
double ExactMean(const std::vector<uint32_t> &p, int width, int height, int smallWidth, int smallHeight, int x, int y,
                 int channel)
{
    double sum = 0;
    for (int j = 0; j < height; j++)
        for (int i = 0; i < width; i++) {
            double across = std::max(0.0, std::min((i + 1.0) * smallWidth, (x + 1.0) * width) - std::max(i * 1.0 * smallWidth, x * 1.0 * width));
            double down = std::max(0.0, std::min((j + 1.0) * smallHeight, (y + 1.0) * height) - std::max(j * 1.0 * smallHeight, y * 1.0 * height));
            sum += across * down * (double)(p[(size_t)j * (size_t)width + (size_t)i] >> (8 * channel) & 0xffu);
        }
    return sum / ((double)width * (double)height);
}

// Every smaller pixel is the mean of what it covers, to within 2 of 255 (the weights
// are 256ths), and exact where the picture is one colour or keeps its size.
TEST(AreaAverage, EachPixelTheMeanOfWhatItCovers)
{
    struct Case {
        int width, height, smallWidth, smallHeight;
    } cases[] = {{17, 11, 7, 5}, {40, 9, 39, 8}, {9, 9, 4, 4}, {12, 10, 12, 10}, {30, 2, 1, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " + std::to_string(c.smallWidth) +
                     "x" + std::to_string(c.smallHeight));
        std::vector<uint32_t> large = MadeUp(c.width, c.height, (unsigned)(c.width * 31 + c.smallWidth));
        std::vector<uint32_t> small = AveragePicture(large, c.width, c.height, c.smallWidth, c.smallHeight);
        bool same = c.width == c.smallWidth && c.height == c.smallHeight;
        for (int y = 0; y < c.smallHeight; y++)
            for (int x = 0; x < c.smallWidth; x++) {
                uint32_t got = small[(size_t)y * (size_t)c.smallWidth + (size_t)x];
                ASSERT_EQ(got >> 24, 0xffu);
                for (int channel = 0; channel < 3; channel++) {
                    double mean = ExactMean(large, c.width, c.height, c.smallWidth, c.smallHeight, x, y, channel);
                    ASSERT_NEAR((double)(got >> (8 * channel) & 0xffu), mean, same ? 0.0 : 2.0)
                        << "(" << x << ", " << y << ") channel " << channel;
                }
            }
        std::vector<uint32_t> plain(large.size(), 0xfff5f5f5u);
        for (uint32_t v : AveragePicture(plain, c.width, c.height, c.smallWidth, c.smallHeight)) ASSERT_EQ(v, 0xfff5f5f5u);
    }
}

// The window's picture is read back bottom row first and walked upwards: the same pixels as
// the picture kept top row first, and rows split between two calls (two threads) the same too.
TEST(AreaAverage, UpwardsAndInBandsTheSame)
{
    const int width = 173, height = 97, smallWidth = 136, smallHeight = 76;
    std::vector<uint32_t> top = MadeUp(width, height, 7), bottom(top.size());
    for (int y = 0; y < height; y++)
        std::copy(top.begin() + y * width, top.begin() + (y + 1) * width, bottom.begin() + (height - 1 - y) * width);
    std::vector<uint32_t> wanted = AveragePicture(top, width, height, smallWidth, smallHeight);
    // Into a wider buffer, as the window's may be.
    const int stride = smallWidth + 5;
    std::vector<uint32_t> got((size_t)stride * smallHeight, 0);
    AverageTaps across = AverageTapsFor(width, smallWidth), down = AverageTapsFor(height, smallHeight);
    const uint32_t *topRow = bottom.data() + (size_t)(height - 1) * width;
    AverageRows(topRow, -width, got.data(), stride, across, down, 0, 30);
    AverageRows(topRow, -width, got.data(), stride, across, down, 30, smallHeight);
    for (int y = 0; y < smallHeight; y++) {
        for (int x = 0; x < smallWidth; x++)
            ASSERT_EQ(got[(size_t)y * stride + x], wanted[(size_t)y * smallWidth + x]) << "(" << x << ", " << y << ")";
        for (int x = smallWidth; x < stride; x++) ASSERT_EQ(got[(size_t)y * stride + x], 0u) << "past the row";
    }
}

}  // namespace
