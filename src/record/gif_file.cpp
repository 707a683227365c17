// Writes an animated GIF with giflib. Each frame carries its own colour table: exact when the
// frame has at most 256 colours (the picture has few and no anti-aliasing), quantised
// otherwise. Encoded bytes go to the file in blocks as they come, through our own output
// function, so that a failed write is noticed at once with its reason.
// SPDX-License-Identifier: Zlib
#include "gif_file.h"

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr size_t FlushAt = 1 << 16;

bool Flush(GifFile *f)
{
    size_t done = 0;
    while (done < f->pending.size()) {
        ssize_t n = write(f->fd, f->pending.data() + done, f->pending.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            f->writeErrno = n < 0 ? errno : EIO;
            return false;
        }
        done += (size_t)n;
    }
    f->pending.clear();
    return true;
}

int Output(GifFileType *gif, const GifByteType *bytes, int length)
{
    GifFile *f = static_cast<GifFile *>(gif->UserData);
    if (f->writeErrno != 0) return 0;
    f->pending.insert(f->pending.end(), bytes, bytes + length);
    if (f->pending.size() >= FlushAt && !Flush(f)) return 0;
    return length;
}

// Notes the first failure: a write's own reason, else giflib's.
bool Fail(GifFile *f, const char *what, int gifError)
{
    if (f->error.empty()) {
        const char *why = f->writeErrno != 0 ? std::strerror(f->writeErrno) : GifErrorString(gifError);
        f->error = std::string(what) + ": " + (why != nullptr ? why : "unknown error");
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

constexpr uint32_t Empty = 0xFFFFFFFFu;

void ClearColours(GifColours *c)
{
    std::fill(c->keys, c->keys + GifColours::Slots, Empty);
    c->count = 0;
    c->lastKey = Empty;
}

// Turns rows [from, to) into palette indices; false as soon as a 257th colour turns up.
bool IndexRows(GifFile *f, int from, int to)
{
    // Locals, not the records' fields: the byte stores below could alias those.
    GifColours *c = &f->colours;
    const int width = f->width;
    uint32_t lastKey = c->lastKey;
    uint8_t lastIndex = c->lastIndex;
    bool ok = true;
    const int red = f->order == GifBgra ? 2 : 0, blue = 2 - red;
    uint8_t *out = f->indices.data() + (size_t)from * (size_t)width;
    for (int y = from; y < to && ok; y++) {
        const uint8_t *p = f->top + y * f->rowStride;
        for (int x = 0; x < width; x++, p += 4) {
            uint32_t key = (uint32_t)p[red] | (uint32_t)p[1] << 8 | (uint32_t)p[blue] << 16;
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
            *out++ = lastIndex;
        }
    }
    c->lastKey = lastKey;
    c->lastIndex = lastIndex;
    return ok;
}

// giflib's median-cut quantiser, for a frame with more than 256 colours: all rows at once.
bool QuantiseFrame(GifFile *f)
{
    size_t pixels = (size_t)f->width * (size_t)f->height;
    std::vector<GifByteType> planes(pixels * 3);
    GifByteType *r = planes.data(), *g = r + pixels, *b = g + pixels;
    const int red = f->order == GifBgra ? 2 : 0, blue = 2 - red;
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
    return true;
}

// The frame's delay and its image descriptor with its own colour table.
bool PutFrameHeader(GifFile *f)
{
    GraphicsControlBlock timing = {DISPOSAL_UNSPECIFIED, false, f->delayCs, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&timing, extension);
    GifColorType map[256] = {};
    for (int i = 0; i < f->colours.count; i++)
        map[i] = GifColorType{f->colours.rgb[i][0], f->colours.rgb[i][1], f->colours.rgb[i][2]};
    ColorMapObject *table = GifMakeMapObject(1 << GifBitSize(std::max(f->colours.count, 2)), map);
    if (table == nullptr) return false;
    bool ok = EGifPutExtension(f->gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
              EGifPutImageDesc(f->gif, 0, 0, f->width, f->height, false, table) == GIF_OK;
    GifFreeMapObject(table);
    return ok;
}

}  // namespace

bool OpenGifFile(GifFile *file, int fd, int width, int height)
{
    file->fd = fd;
    file->width = width;
    file->height = height;
    int error = 0;
    file->gif = EGifOpen(file, Output, &error);
    if (file->gif == nullptr) return Fail(file, "cannot start the GIF", error);
    EGifSetGifVersion(file->gif, true);
    if (EGifPutScreenDesc(file->gif, width, height, 8, 0, nullptr) != GIF_OK || !PutLoopForever(file->gif))
        return Fail(file, "cannot write the GIF header", file->gif->Error);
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
    file->rowsIndexed = 0;
    file->rowsCompressed = 0;
    file->indices.resize((size_t)file->width * (size_t)file->height);
    ClearColours(&file->colours);
    return true;
}

bool ContinueGifFrame(GifFile *file, int steps)
{
    if (file->gif == nullptr || !file->error.empty()) return false;
    if (file->top == nullptr) return true;
    if (file->rowsIndexed < file->height && steps > 0) {
        int to = std::min(file->height, file->rowsIndexed + steps);
        if (!IndexRows(file, file->rowsIndexed, to)) {
            if (!QuantiseFrame(file)) return Fail(file, "cannot reduce a frame to 256 colours", D_GIF_ERR_NOT_ENOUGH_MEM);
            to = file->height;
        }
        steps -= to - file->rowsIndexed;
        file->rowsIndexed = to;
        if (to == file->height && !PutFrameHeader(file)) return Fail(file, "cannot write a frame", file->gif->Error);
    }
    if (file->rowsIndexed == file->height && steps > 0) {
        int to = std::min(file->height, file->rowsCompressed + steps);
        GifByteType *rows = file->indices.data() + (size_t)file->rowsCompressed * (size_t)file->width;
        if (EGifPutLine(file->gif, rows, (to - file->rowsCompressed) * file->width) != GIF_OK)
            return Fail(file, "cannot write a frame", file->gif->Error);
        file->rowsCompressed = to;
    }
    if (GifFrameFinished(file)) file->top = nullptr;
    return true;
}

int GifFrameSteps(const GifFile *file) { return 2 * file->height; }

bool GifFrameFinished(const GifFile *file)
{
    return file->top == nullptr || file->rowsCompressed == file->height;
}

bool AppendGifFrame(GifFile *file, const uint8_t *top, long rowStride, GifPixelOrder order, int delayCs)
{
    return StartGifFrame(file, top, rowStride, order, delayCs) && ContinueGifFrame(file, GifFrameSteps(file));
}

bool CloseGifFile(GifFile *file)
{
    bool ok = file->gif == nullptr || ContinueGifFrame(file, GifFrameSteps(file));
    ok = ok && file->error.empty();
    if (file->gif != nullptr) {
        int error = 0;
        if (EGifCloseFile(file->gif, &error) != GIF_OK) ok = Fail(file, "cannot finish the GIF", error);
        file->gif = nullptr;
    }
    if (ok && !Flush(file)) ok = Fail(file, "cannot finish the GIF", E_GIF_ERR_WRITE_FAILED);
    if (file->fd >= 0 && close(file->fd) != 0 && ok) {
        file->writeErrno = errno;
        ok = Fail(file, "cannot finish the GIF", E_GIF_ERR_CLOSE_FAILED);
    }
    file->fd = -1;
    return ok;
}

void AbandonGifFile(GifFile *file)
{
    if (file->fd >= 0) close(file->fd);
    file->fd = -1;
    if (file->gif != nullptr) {
        int error = 0;
        EGifCloseFile(file->gif, &error);  // only frees: its last bytes stay in pending
        file->gif = nullptr;
    }
    file->pending.clear();
}
