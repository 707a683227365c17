// A picture made smaller by averaging (area_average.h). Each pixel's four channels are worked
// on two at a time, as two 32-bit lanes of one 64-bit number: blue and red in one, green and
// alpha in the other. With weights of 256 in all on each axis, a lane holds at most
// 255 x 256 x 256, so no lane runs into the next.
// SPDX-License-Identifier: Zlib
#include "area_average.h"

#include <algorithm>

namespace {

const uint64_t LowBytes = 0x000000ff000000ffull;
const uint64_t Half = 0x0000800000008000ull;  // rounds the last shift by 16

// Two channels of a pixel apart, each in a lane of its own.
uint64_t Spread(uint32_t pixel) { return ((uint64_t)pixel & 0xffu) | ((uint64_t)(pixel >> 16) & 0xffu) << 32; }

}  // namespace

AverageTaps AverageTapsFor(int largeSize, int smallSize)
{
    AverageTaps t;
    // Smaller pixel o covers [o * large, (o + 1) * large) in units of 1 / small of a larger pixel;
    // larger pixel i covers [i * small, (i + 1) * small). Each weight is the difference of the
    // covered part's running total, scaled to 256, so that they add up to 256 exactly.
    const int64_t large = largeSize, small = smallSize;
    for (int64_t o = 0; o < small; o++) {
        int64_t begin = o * large, end = (o + 1) * large;
        int64_t i = begin / small, last = (end - 1) / small;
        t.first.push_back((int)i);
        t.count.push_back((int)(last - i + 1));
        t.offset.push_back((int)t.weights.size());
        int64_t covered = 0, given = 0;
        for (; i <= last; i++) {
            int64_t from = i * small > begin ? i * small : begin, to = (i + 1) * small < end ? (i + 1) * small : end;
            covered += to - from;
            int64_t upTo = covered * 256 / large;
            t.weights.push_back((uint32_t)(upTo - given));
            given = upTo;
        }
    }
    return t;
}

void AverageRows(const uint32_t *large, ptrdiff_t largeStride, uint32_t *small, ptrdiff_t smallStride,
                 const AverageTaps &across, const AverageTaps &down, int from, int to)
{
    const size_t width = across.first.size();
    // One larger row averaged across, as two lanes a pixel (x 256); the last one is kept, for
    // the next smaller row often starts where this one ends.
    std::vector<uint64_t> rowLow(width), rowHigh(width), sumLow(width), sumHigh(width);
    int rowMade = -1;
    for (int y = from; y < to; y++) {
        std::fill(sumLow.begin(), sumLow.end(), 0);
        std::fill(sumHigh.begin(), sumHigh.end(), 0);
        for (int k = 0; k < down.count[(size_t)y]; k++) {
            int row = down.first[(size_t)y] + k;
            uint64_t weight = down.weights[(size_t)(down.offset[(size_t)y] + k)];
            if (row != rowMade) {
                const uint32_t *in = large + (ptrdiff_t)row * largeStride;
                for (size_t x = 0; x < width; x++) {
                    uint64_t low = 0, high = 0;
                    const uint32_t *w = &across.weights[(size_t)across.offset[x]];
                    const uint32_t *p = in + across.first[x];
                    for (int j = 0; j < across.count[x]; j++) {
                        low += w[j] * Spread(p[j]);
                        high += w[j] * Spread(p[j] >> 8);
                    }
                    rowLow[x] = low;
                    rowHigh[x] = high;
                }
                rowMade = row;
            }
            for (size_t x = 0; x < width; x++) {
                sumLow[x] += weight * rowLow[x];
                sumHigh[x] += weight * rowHigh[x];
            }
        }
        uint32_t *out = small + (ptrdiff_t)y * smallStride;
        for (size_t x = 0; x < width; x++) {
            uint64_t low = (sumLow[x] + Half) >> 16 & LowBytes, high = (sumHigh[x] + Half) >> 16 & LowBytes;
            out[x] = (uint32_t)(low | low >> 16 | high << 8 | high >> 8) | 0xff000000u;
        }
    }
}

std::vector<uint32_t> AveragePicture(const std::vector<uint32_t> &large, int largeWidth, int largeHeight,
                                     int smallWidth, int smallHeight)
{
    std::vector<uint32_t> small((size_t)smallWidth * (size_t)smallHeight);
    AverageRows(large.data(), largeWidth, small.data(), smallWidth, AverageTapsFor(largeWidth, smallWidth),
                AverageTapsFor(largeHeight, smallHeight), 0, smallHeight);
    return small;
}
