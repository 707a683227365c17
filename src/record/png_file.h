// A PNG picture written straight to its file with zlib, a few rows at a time, so that its
// cost can spread over several of the program's frames. RGB, 8 bits a channel, each row
// filtered against the one above it; fast compression. No raylib.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

struct PngFile {
    int fd = -1;
    int width = 0, height = 0;
    z_stream z = {};
    bool started = false;       // z is set up
    int rowsDone = 0;
    std::vector<uint8_t> rgb;   // three rows of a filter byte and RGB: the row before, this one, it filtered
    std::vector<uint8_t> out;   // compressed bytes not yet written as a chunk
    int writeErrno = 0;
    std::string error;          // what went wrong, once something has
};

// Starts a PNG of width x height on the open file descriptor fd, which it takes over.
bool OpenPngFile(PngFile *file, int fd, int width, int height);

// Adds up to `rows` more rows of four-byte BGRA pixels (alpha ignored): top points at the
// picture's top row and rowStride steps to the next row down (negative for pixels read back
// from OpenGL). The pixels must stay as they are until the picture is finished.
bool AddPngRows(PngFile *file, const uint8_t *top, long rowStride, int rows);

bool PngRowsDone(const PngFile *file);

// Ends the file and closes its descriptor. False when anything on the way failed.
bool ClosePngFile(PngFile *file);

// Closes the descriptor without finishing the file, after a failure.
void AbandonPngFile(PngFile *file);
