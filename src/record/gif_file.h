// An animated GIF written frame by frame straight to its file, so that a long recording
// never holds more than one frame in memory. A frame can be encoded in slices, a few rows at
// a time, so that its cost spreads over several of the program's frames. Plain giflib
// underneath; no raylib.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GifFileType;

// The order of a pixel's four bytes; the fourth (alpha) is ignored.
enum GifPixelOrder { GifRgba, GifBgra };

// The colours met so far in a frame: an open-addressing table from RGB to palette index.
struct GifColours {
    static constexpr int Slots = 1024;  // a quarter full at most: short probes
    uint32_t keys[Slots];
    uint8_t values[Slots];
    uint8_t rgb[256][3];
    int count = 0;
    uint32_t lastKey = 0;  // neighbouring pixels mostly share their colour
    uint8_t lastIndex = 0;
};

struct GifFile {
    GifFileType *gif = nullptr;
    int fd = -1;
    int width = 0;
    int height = 0;

    // The frame being encoded: its pixels (kept alive by the caller), and how far it is.
    const uint8_t *top = nullptr;
    long rowStride = 0;
    GifPixelOrder order = GifRgba;
    int delayCs = 0;
    int rowsIndexed = 0;      // rows turned into palette indices
    int rowsCompressed = 0;   // rows handed to the compressor
    GifColours colours;
    std::vector<uint8_t> indices;

    std::vector<uint8_t> pending;   // encoded bytes not yet written
    int writeErrno = 0;             // why the last write failed, 0 when none did
    std::string error;              // what went wrong, once something has
};

// Starts a looping GIF of width x height on the open file descriptor fd, which it takes over.
bool OpenGifFile(GifFile *file, int fd, int width, int height);

// Starts a frame of four-byte pixels in the given order, shown for delayCs hundredths of a second.
// top points at the frame's top row and rowStride steps to the next row down; it is negative
// for pixels read back from OpenGL, whose rows run bottom to top. The pixels must stay as
// they are until the frame is finished. A frame not yet finished is finished first.
bool StartGifFrame(GifFile *file, const uint8_t *top, long rowStride, GifPixelOrder order, int delayCs);

// Does up to `steps` more of the frame's work, one step per row and pass: first every row's
// colours are looked up (frames with at most 256 colours keep them exactly, others are
// quantised), then every row is compressed. False once something failed.
bool ContinueGifFrame(GifFile *file, int steps);

// Steps a whole frame takes, and whether the started frame is done.
int GifFrameSteps(const GifFile *file);
bool GifFrameFinished(const GifFile *file);

// Starts a frame and encodes all of it.
bool AppendGifFrame(GifFile *file, const uint8_t *top, long rowStride, GifPixelOrder order, int delayCs);

// Finishes the frame under way, ends the file and closes its descriptor. False when anything
// on the way failed.
bool CloseGifFile(GifFile *file);

// Closes the descriptor without finishing the file, after a failure.
void AbandonGifFile(GifFile *file);
