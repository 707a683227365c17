// A PNG picture encoded with zlib into bytes that the caller takes and writes as they come, a
// few rows at a time where its cost is to spread over several of the program's frames. RGB, 8 bits a channel, each row
// filtered against the one above it; fast compression. No raylib.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

struct PngFile {
    int width = 0, height = 0;
    z_stream z = {};
    bool started = false;       // z is set up
    int rowsDone = 0;
    std::vector<uint8_t> rgb;   // three rows of a filter byte and RGB: the row before, this one, it filtered
    std::vector<uint8_t> out;   // compressed bytes not yet put into a chunk
    std::vector<uint8_t> bytes; // the file's bytes not yet taken (TakePngBytes)
    std::string error;          // what went wrong, once something has
};

// Starts a PNG of width x height.
bool OpenPngFile(PngFile *file, int width, int height);

// Adds up to `rows` more rows of four-byte BGRA pixels (alpha ignored): top points at the
// picture's top row and rowStride steps to the next row down (negative for pixels read back
// from OpenGL). The pixels must stay as they are until the picture is finished.
bool AddPngRows(PngFile *file, const uint8_t *top, long rowStride, int rows);

bool PngRowsDone(const PngFile *file);

// The bytes encoded since they were last taken, in the file's order.
std::vector<uint8_t> TakePngBytes(PngFile *file);

// Ends the file; its last bytes wait to be taken. False when anything on the way failed.
bool ClosePngFile(PngFile *file);

// Lets go of the file without finishing it, after a failure; its bytes are dropped.
void AbandonPngFile(PngFile *file);
