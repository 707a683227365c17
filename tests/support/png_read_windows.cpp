// A small PNG reader for the Windows build's tests, which Debian has no libpng for (mingw-w64):
// the chunks with their checksums, the compressed rows, the five row filters. Enough for the
// files the programs write, and strict about what it meets. Elsewhere the tests read PNG files
// with libpng (png_read.cpp), so that this reader is checked against it by the same tests.
// SPDX-License-Identifier: Zlib
#include "png_read.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Decodes a PNG held wholly in memory in three stages: the chunk loop checks the checksums and
// gathers the compressed bytes, zlib inflates them in one call, and the row loop undoes the
// filters and copies out RGB. The header chunk sets the channel count, on which the row length and
// the filters' reach to the left depend. Refusals go through Fail, which returns an empty picture
// with the reason; success clears the reason.
uint32_t BigEndian(const unsigned char *p) { return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]; }

int Paeth(int a, int b, int c)
{
    // Takes whichever neighbour is nearest to a + b - c, ties going to a, then b. For 10, 20 and
    // 12 the estimate is 18, the distances are 8, 2 and 6, and b is taken.
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

Picture Fail(std::string *error, const std::string &why)
{
    *error = why;
    return Picture{};
}

}  // namespace

Picture ReadPng(const std::string &path, std::string *error)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), {});
    if (file.size() < 8 || std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return Fail(error, "not a PNG: " + path);
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> packed;
    bool ended = false;
    // Length, type and checksum make 12 bytes even for a chunk without data.
    for (size_t at = 8; at + 12 <= file.size() && !ended;) {
        uint32_t length = BigEndian(&file[at]);
        if (at + 12 + length > file.size()) return Fail(error, "a chunk runs past the end");
        std::string type((const char *)&file[at + 4], 4);
        const unsigned char *data = &file[at + 8];
        // The checksum covers the type and the data, but not the length.
        if (crc32(0, &file[at + 4], 4 + length) != BigEndian(data + length)) return Fail(error, "bad checksum in " + type);
        if (type == "IHDR") {
            width = (int)BigEndian(data);
            height = (int)BigEndian(data + 4);
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) return Fail(error, "unsupported kind");
            channels = data[9] == 2 ? 3 : 4;
        } else if (type == "IDAT") {
            // One compressed stream may be split over several chunks at any byte, so they are
            // joined before inflating.
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended || width <= 0 || height <= 0) return Fail(error, "no header or no end");
    // A filter byte precedes each row: 5 RGBA pixels take 21 bytes.
    size_t rowBytes = 1 + (size_t)width * channels;
    std::vector<unsigned char> raw(rowBytes * height);
    uLongf size = raw.size();
    // size goes in as the room available and comes back as the bytes written, so too short a
    // result is refused too.
    if (uncompress(raw.data(), &size, packed.data(), packed.size()) != Z_OK || size != raw.size())
        return Fail(error, "the rows do not decompress to the picture's size");

    Picture p;
    p.width = width;
    p.height = height;
    p.rgb.resize((size_t)width * height * 3);
    // The row above the first counts as zeros.
    std::vector<unsigned char> before(rowBytes - 1, 0), now(rowBytes - 1);
    for (int y = 0; y < height; y++) {
        const unsigned char *row = &raw[y * rowBytes];
        for (size_t i = 0; i < rowBytes - 1; i++) {
            // a is the same channel one pixel to the left, b the one above, c the one above left.
            int a = i >= (size_t)channels ? now[i - channels] : 0, b = before[i], c = i >= (size_t)channels ? before[i - channels] : 0;
            int x = row[1 + i];
            switch (row[0]) {
            case 0: break;
            case 1: x += a; break;
            case 2: x += b; break;
            case 3: x += (a + b) / 2; break;
            case 4: x += Paeth(a, b, c); break;
            default: return Fail(error, "unknown filter");
            }
            // Filters work modulo 256: 200 + 100 is stored as 44.
            now[i] = (unsigned char)x;
        }
        for (int x = 0; x < width; x++)
            for (int k = 0; k < 3; k++) p.rgb[((size_t)y * width + x) * 3 + k] = now[(size_t)x * channels + k];
        before = now;
    }
    error->clear();
    return p;
}
