// An animated GIF encoded frame by frame into bytes that the caller takes and writes as they
// come, so that a long recording never holds more than a frame and what the file shows so
// far in memory. Each frame after
// the first holds only the smallest rectangle that differs from what the frames before show,
// its unchanged pixels transparent where that packs smaller. A frame can be encoded in
// slices, a few rows at a time, so that its cost spreads over several of the program's
// frames. Plain giflib underneath; no raylib.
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
    int width = 0;
    int height = 0;

    // The frame being encoded: its pixels (kept alive by the caller), and how far it is.
    const uint8_t *top = nullptr;
    long rowStride = 0;
    GifPixelOrder order = GifRgba;
    int delayCs = 0;
    int rowsCompared = 0;     // rows compared with what the file shows
    int rowsIndexed = 0;      // rows of the rectangle turned into palette indices
    int rowsCompressed = 0;   // rows of the rectangle handed to the compressor
    GifColours colours;
    std::vector<uint8_t> indices;  // the rectangle's, row by row

    // The rectangle that differs from what the file shows: left, top, width and height; while
    // rows are compared, the bounds found so far (right and bottom edges in width and height).
    int rectLeft = 0, rectTop = 0, rectWidth = 0, rectHeight = 0;
    std::vector<uint8_t> same;           // the rectangle's pixels: 1 where the file shows it already
    long opaqueRuns = 0, clearRuns = 0;  // runs of equal indices without and with transparency
    bool transparent = false;            // unchanged pixels get index colours.count
    std::vector<uint32_t> shown;         // what the file shows after its frames so far, as RGB keys

    std::vector<uint8_t> pending;   // encoded bytes not yet taken (TakeGifBytes)
    std::string error;              // what went wrong, once something has
};

// Starts a looping GIF of width x height.
bool OpenGifFile(GifFile *file, int width, int height);

// Starts a frame of four-byte pixels in the given order, shown for delayCs hundredths of a second.
// top points at the frame's top row and rowStride steps to the next row down; it is negative
// for pixels read back from OpenGL, whose rows run bottom to top. The pixels must stay as
// they are until the frame is finished. A frame not yet finished is finished first.
bool StartGifFrame(GifFile *file, const uint8_t *top, long rowStride, GifPixelOrder order, int delayCs);

// Does up to `steps` more of the frame's work, one step per row and pass: every row is
// compared with what the file shows (not for the first frame, which is whole); then the
// changed rectangle's rows have their colours looked up (kept exactly when the rectangle has
// at most 256 colours with the transparent one; otherwise the whole frame is quantised and
// stored whole, as the first is); then they are compressed. False once something failed.
bool ContinueGifFrame(GifFile *file, int steps);

// Steps a whole frame takes at most, and whether the started frame is done.
int GifFrameSteps(const GifFile *file);
bool GifFrameFinished(const GifFile *file);

// Starts a frame and encodes all of it.
bool AppendGifFrame(GifFile *file, const uint8_t *top, long rowStride, GifPixelOrder order, int delayCs);

// The bytes encoded since they were last taken, in the file's order.
std::vector<uint8_t> TakeGifBytes(GifFile *file);

// Finishes the frame under way and ends the file; its last bytes wait to be taken. False when
// anything on the way failed.
bool CloseGifFile(GifFile *file);

// Lets go of the file without finishing it, after a failure; its bytes are dropped.
void AbandonGifFile(GifFile *file);
