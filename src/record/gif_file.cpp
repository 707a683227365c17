// Writes an animated GIF with giflib. Each frame carries its own colour table: exact when the
// frame has at most 256 colours (the picture has few and no anti-aliasing), quantised
// otherwise. Encoded bytes collect through our own output function until the caller takes
// them; the file itself is the caller's to write.
// SPDX-License-Identifier: Zlib
#include "gif_file.h"

#include <gif_lib.h>

#include <algorithm>

#include "messages.h"

namespace {

int Output(GifFileType *gif, const GifByteType *bytes, int length)
{
    GifFile *f = static_cast<GifFile *>(gif->UserData);
    f->pending.insert(f->pending.end(), bytes, bytes + length);
    return length;
}

// Notes the first failure, with giflib's reason.
bool Fail(GifFile *f, const char *what, int gifError)
{
    if (f->error.empty()) {
        const char *why = GifErrorString(gifError);
        f->error = std::string(what) + ": " + (why != nullptr ? why : Translated("unknown error"));
    }
    return false;
}

// The usual application extension that makes viewers loop the animation for ever.
bool PutLoopForever(GifFileType *gif)
{
    const GifByteType loop[3] = {1, 0, 0};  // sub-block 1, repeat count 0 = for ever
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

constexpr uint32_t Empty = 0xFFFFFFFFu;  // no colour's key: what the file shows before its first frame

void ClearColours(GifColours *c)
{
    std::fill(c->keys, c->keys + GifColours::Slots, Empty);
    c->count = 0;
    c->lastKey = Empty;
}

uint32_t Key(const uint8_t *p, int red, int blue)
{
    return (uint32_t)p[red] | (uint32_t)p[1] << 8 | (uint32_t)p[blue] << 16;
}

int RedByte(const GifFile *f) { return f->order == GifBgra ? 2 : 0; }

// Widens the bounds of the change by the pixels of rows [from, to) that differ from what the
// file shows: rectLeft and rectTop, and the right and bottom edges in rectWidth and rectHeight.
void CompareRows(GifFile *f, int from, int to)
{
    const int red = RedByte(f), blue = 2 - red;
    for (int y = from; y < to; y++) {
        const uint8_t *row = f->top + y * f->rowStride;
        const uint32_t *shown = f->shown.data() + (size_t)y * (size_t)f->width;
        int first = 0, last = f->width - 1;
        while (first < f->width && Key(row + 4 * first, red, blue) == shown[first]) first++;
        if (first == f->width) continue;
        while (Key(row + 4 * last, red, blue) == shown[last]) last--;
        if (f->rectHeight == 0) f->rectTop = y;
        f->rectLeft = std::min(f->rectLeft, first);
        f->rectWidth = std::max(f->rectWidth, last + 1);
        f->rectHeight = y + 1;
    }
}

// The rectangle from the bounds once every row is compared; a frame that changes nothing
// holds one unchanged pixel (a GIF frame cannot be empty).
void SetRectangle(GifFile *f)
{
    if (f->rectHeight == 0) {
        f->rectLeft = f->rectTop = 0;
        f->rectWidth = f->rectHeight = 1;
    } else {
        f->rectWidth -= f->rectLeft;
        f->rectHeight -= f->rectTop;
    }
    f->indices.resize((size_t)f->rectWidth * (size_t)f->rectHeight);
    f->same.resize(f->indices.size());
}

// Turns the rectangle's rows [from, to) into palette indices, notes which pixels the file shows
// already, and counts the runs both ways; false as soon as a 257th colour turns up.
bool IndexRows(GifFile *f, int from, int to)
{
    // Locals, not the records' fields: the byte stores below could alias those.
    GifColours *c = &f->colours;
    const int width = f->rectWidth;
    uint32_t lastKey = c->lastKey;
    uint8_t lastIndex = c->lastIndex;
    long opaqueRuns = f->opaqueRuns, clearRuns = f->clearRuns;
    bool ok = true;
    const int red = RedByte(f), blue = 2 - red;
    uint8_t *out = f->indices.data() + (size_t)from * (size_t)width;
    uint8_t *same = f->same.data() + (size_t)from * (size_t)width;
    for (int y = from; y < to && ok; y++) {
        const uint8_t *p = f->top + (f->rectTop + y) * f->rowStride + 4 * f->rectLeft;
        uint32_t *shown = f->shown.data() + (size_t)(f->rectTop + y) * (size_t)f->width + f->rectLeft;
        int opaqueBefore = -1, clearBefore = -1;
        for (int x = 0; x < width; x++, p += 4) {
            uint32_t key = Key(p, red, blue);
            if (key != lastKey) {
                uint32_t slot = (key * 2654435761u) >> 22;
                while (c->keys[slot] != key && c->keys[slot] != Empty) slot = (slot + 1) & (GifColours::Slots - 1);
                if (c->keys[slot] == Empty) {
                    if (c->count == 256) {
                        ok = false;
                        break;
                    }
                    c->keys[slot] = key;
                    c->values[slot] = (uint8_t)c->count;
                    c->rgb[c->count][0] = p[red];
                    c->rgb[c->count][1] = p[1];
                    c->rgb[c->count][2] = p[blue];
                    c->count++;
                }
                lastKey = key;
                lastIndex = c->values[slot];
            }
            bool unchanged = shown[x] == key;
            int clear = unchanged ? 256 : lastIndex;
            opaqueRuns += lastIndex != opaqueBefore;
            clearRuns += clear != clearBefore;
            opaqueBefore = lastIndex;
            clearBefore = clear;
            shown[x] = key;
            *same++ = unchanged;
            *out++ = lastIndex;
        }
    }
    c->lastKey = lastKey;
    c->lastIndex = lastIndex;
    f->opaqueRuns = opaqueRuns;
    f->clearRuns = clearRuns;
    return ok;
}

// giflib's median-cut quantiser, for a frame with more than 256 colours: all of the frame at
// once, stored whole; what the file shows is then the quantised colours.
bool QuantiseFrame(GifFile *f)
{
    f->rectLeft = f->rectTop = 0;
    f->rectWidth = f->width;
    f->rectHeight = f->height;
    f->transparent = false;
    f->indices.resize((size_t)f->width * (size_t)f->height);
    size_t pixels = (size_t)f->width * (size_t)f->height;
    std::vector<GifByteType> planes(pixels * 3);
    GifByteType *r = planes.data(), *g = r + pixels, *b = g + pixels;
    const int red = RedByte(f), blue = 2 - red;
    for (int y = 0; y < f->height; y++) {
        const uint8_t *p = f->top + y * f->rowStride;
        for (int x = 0; x < f->width; x++, p += 4) {
            *r++ = p[red];
            *g++ = p[1];
            *b++ = p[blue];
        }
    }
    GifColorType map[256] = {};
    int count = 256;
    if (GifQuantizeBuffer((unsigned)f->width, (unsigned)f->height, &count, planes.data(), planes.data() + pixels,
                          planes.data() + 2 * pixels, f->indices.data(), map) != GIF_OK)
        return false;
    f->colours.count = count;
    for (int i = 0; i < count; i++) {
        f->colours.rgb[i][0] = map[i].Red;
        f->colours.rgb[i][1] = map[i].Green;
        f->colours.rgb[i][2] = map[i].Blue;
    }
    for (size_t i = 0; i < pixels; i++) {
        const GifColorType &c = map[f->indices[i]];
        f->shown[i] = (uint32_t)c.Red | (uint32_t)c.Green << 8 | (uint32_t)c.Blue << 16;
    }
    return true;
}

// The frame's delay, how it stays (each frame paints over the ones before) and its
// transparent index, then its image descriptor with its own colour table.
bool PutFrameHeader(GifFile *f)
{
    int transparentIndex = f->transparent ? f->colours.count : NO_TRANSPARENT_COLOR;
    GraphicsControlBlock timing = {DISPOSE_DO_NOT, false, f->delayCs, transparentIndex};
    GifByteType extension[4];
    EGifGCBToExtension(&timing, extension);
    GifColorType map[256] = {};
    for (int i = 0; i < f->colours.count; i++)
        map[i] = GifColorType{f->colours.rgb[i][0], f->colours.rgb[i][1], f->colours.rgb[i][2]};
    int entries = f->colours.count + (f->transparent ? 1 : 0);
    ColorMapObject *table = GifMakeMapObject(1 << GifBitSize(std::max(entries, 2)), map);
    if (table == nullptr) return false;
    bool ok = EGifPutExtension(f->gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
              EGifPutImageDesc(f->gif, f->rectLeft, f->rectTop, f->rectWidth, f->rectHeight, false, table) == GIF_OK;
    GifFreeMapObject(table);
    return ok;
}

// The first pass: every row compared with what the file shows.
void CompareSome(GifFile *f, int *steps)
{
    if (f->rowsCompared == f->height || *steps <= 0) return;
    int to = std::min(f->height, f->rowsCompared + *steps);
    CompareRows(f, f->rowsCompared, to);
    *steps -= to - f->rowsCompared;
    f->rowsCompared = to;
    if (to == f->height) SetRectangle(f);
}

// The second pass: the rectangle's colours; once all are in, the frame's header. Unchanged
// pixels become transparent when that makes fewer runs, which the compressor packs best.
bool IndexSome(GifFile *f, int *steps)
{
    if (f->rowsCompared < f->height || f->rowsIndexed == f->rectHeight || *steps <= 0) return true;
    int to = std::min(f->rectHeight, f->rowsIndexed + *steps);
    if (!IndexRows(f, f->rowsIndexed, to)) {
        if (!QuantiseFrame(f)) return Fail(f, Translated("cannot reduce a frame to 256 colours"), D_GIF_ERR_NOT_ENOUGH_MEM);
        to = f->rectHeight;
    } else if (to == f->rectHeight) {
        f->transparent = f->colours.count < 256 && f->clearRuns < f->opaqueRuns;
    }
    *steps -= to - f->rowsIndexed;
    f->rowsIndexed = to;
    if (to == f->rectHeight && !PutFrameHeader(f)) return Fail(f, Translated("cannot write a frame"), f->gif->Error);
    return true;
}

// The last pass: the rectangle's rows compressed, unchanged pixels made transparent first.
bool CompressSome(GifFile *f, int steps)
{
    if (f->rowsCompared < f->height || f->rowsIndexed < f->rectHeight || steps <= 0) return true;
    int to = std::min(f->rectHeight, f->rowsCompressed + steps);
    size_t from = (size_t)f->rowsCompressed * (size_t)f->rectWidth, end = (size_t)to * (size_t)f->rectWidth;
    GifByteType *rows = f->indices.data() + from;
    if (f->transparent)
        for (size_t i = from; i < end; i++)
            if (f->same[i]) f->indices[i] = (uint8_t)f->colours.count;
    if (EGifPutLine(f->gif, rows, (int)(end - from)) != GIF_OK)
        return Fail(f, Translated("cannot write a frame"), f->gif->Error);
    f->rowsCompressed = to;
    return true;
}

}  // namespace

bool OpenGifFile(GifFile *file, int width, int height)
{
    file->width = width;
    file->height = height;
    file->shown.assign((size_t)width * (size_t)height, Empty);
    int error = 0;
    file->gif = EGifOpen(file, Output, &error);
    if (file->gif == nullptr) return Fail(file, Translated("cannot start the GIF"), error);
    EGifSetGifVersion(file->gif, true);
    if (EGifPutScreenDesc(file->gif, width, height, 8, 0, nullptr) != GIF_OK || !PutLoopForever(file->gif))
        return Fail(file, Translated("cannot write the GIF header"), file->gif->Error);
    return true;
}

bool StartGifFrame(GifFile *file, const uint8_t *top, long rowStride, GifPixelOrder order, int delayCs)
{
    if (!GifFrameFinished(file) && !ContinueGifFrame(file, GifFrameSteps(file))) return false;
    if (file->gif == nullptr || !file->error.empty()) return false;
    file->top = top;
    file->rowStride = rowStride;
    file->order = order;
    file->delayCs = delayCs;
    file->rowsCompared = file->rowsIndexed = file->rowsCompressed = 0;
    file->rectLeft = file->width;
    file->rectTop = file->rectWidth = file->rectHeight = 0;
    file->opaqueRuns = file->clearRuns = 0;
    file->transparent = false;
    ClearColours(&file->colours);
    return true;
}

bool ContinueGifFrame(GifFile *file, int steps)
{
    if (file->gif == nullptr || !file->error.empty()) return false;
    if (file->top == nullptr) return true;
    CompareSome(file, &steps);
    if (!IndexSome(file, &steps) || !CompressSome(file, steps)) return false;
    if (GifFrameFinished(file)) file->top = nullptr;
    return true;
}

int GifFrameSteps(const GifFile *file) { return 3 * file->height; }

bool GifFrameFinished(const GifFile *file)
{
    return file->top == nullptr ||
           (file->rowsCompared == file->height && file->rectHeight > 0 && file->rowsCompressed == file->rectHeight);
}

bool AppendGifFrame(GifFile *file, const uint8_t *top, long rowStride, GifPixelOrder order, int delayCs)
{
    return StartGifFrame(file, top, rowStride, order, delayCs) && ContinueGifFrame(file, GifFrameSteps(file));
}

std::vector<uint8_t> TakeGifBytes(GifFile *file)
{
    std::vector<uint8_t> bytes;
    bytes.swap(file->pending);
    return bytes;
}

bool CloseGifFile(GifFile *file)
{
    bool ok = file->gif == nullptr || ContinueGifFrame(file, GifFrameSteps(file));
    ok = ok && file->error.empty();
    if (file->gif != nullptr) {
        int error = 0;
        if (EGifCloseFile(file->gif, &error) != GIF_OK) ok = Fail(file, Translated("cannot finish the GIF"), error);
        file->gif = nullptr;
    }
    return ok;
}

void AbandonGifFile(GifFile *file)
{
    if (file->gif != nullptr) {
        int error = 0;
        EGifCloseFile(file->gif, &error);  // only frees: its last bytes stay in pending
        file->gif = nullptr;
    }
    file->pending.clear();
}
