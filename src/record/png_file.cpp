// Encodes a PNG: signature, header chunk, the compressed rows in data chunks of up to 256 KiB
// as they come, end chunk. zlib's fastest level: the picture is large and mostly flat.
// SPDX-License-Identifier: Zlib
#include "png_file.h"

#include "messages.h"

namespace {

constexpr size_t ChunkAt = 1 << 18;

void Put(PngFile *f, const uint8_t *bytes, size_t size) { f->bytes.insert(f->bytes.end(), bytes, bytes + size); }

void PutBigEndian(std::vector<uint8_t> *v, uint32_t n)
{
    for (int shift = 24; shift >= 0; shift -= 8) v->push_back((uint8_t)(n >> shift));
}

void PutChunk(PngFile *f, const char *type, const uint8_t *data, size_t size)
{
    std::vector<uint8_t> head;
    PutBigEndian(&head, (uint32_t)size);
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, head.data() + 4, 4);
    if (size > 0) crc = crc32(crc, data, (uInt)size);
    std::vector<uint8_t> tail;
    PutBigEndian(&tail, (uint32_t)crc);
    Put(f, head.data(), head.size());
    if (size > 0) Put(f, data, size);
    Put(f, tail.data(), tail.size());
}

// Notes the first failure.
bool Fail(PngFile *f, const char *what)
{
    if (f->error.empty()) f->error = what;
    return false;
}

// Compresses what z holds as input; with finish, ends the stream. Full chunks go to the bytes.
bool Deflate(PngFile *f, bool finish)
{
    uint8_t buffer[1 << 16];
    int result;
    do {
        f->z.next_out = buffer;
        f->z.avail_out = sizeof buffer;
        result = deflate(&f->z, finish ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR) return Fail(f, Translated("cannot compress the picture"));
        f->out.insert(f->out.end(), buffer, buffer + (sizeof buffer - f->z.avail_out));
        if (f->out.size() >= ChunkAt || (finish && !f->out.empty())) {
            PutChunk(f, "IDAT", f->out.data(), f->out.size());
            f->out.clear();
        }
    } while (f->z.avail_out == 0 || (finish && result != Z_STREAM_END));
    return true;
}

}  // namespace

bool OpenPngFile(PngFile *file, int width, int height)
{
    file->width = width;
    file->height = height;
    file->rgb.assign(3 * (1 + 3 * (size_t)width), 0);
    if (deflateInit(&file->z, Z_BEST_SPEED) != Z_OK) return Fail(file, Translated("cannot start the compression"));
    file->started = true;
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(&header, (uint32_t)width);
    PutBigEndian(&header, (uint32_t)height);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    Put(file, signature, sizeof signature);
    PutChunk(file, "IHDR", header.data(), header.size());
    return true;
}

bool AddPngRows(PngFile *file, const uint8_t *top, long rowStride, int rows)
{
    if (!file->started || !file->error.empty()) return false;
    const size_t rowBytes = 1 + 3 * (size_t)file->width;
    for (int i = 0; i < rows && file->rowsDone < file->height; i++, file->rowsDone++) {
        // Two rows alternate in rgb: the one before (unfiltered) and this one.
        uint8_t *before = file->rgb.data() + (file->rowsDone % 2 == 0 ? rowBytes : 0);
        uint8_t *now = file->rgb.data() + (file->rowsDone % 2 == 0 ? 0 : rowBytes);
        const uint8_t *p = top + file->rowsDone * rowStride;
        for (int x = 0; x < file->width; x++, p += 4) {
            now[1 + 3 * x] = p[2];
            now[2 + 3 * x] = p[1];
            now[3 + 3 * x] = p[0];
        }
        // Filter "up": each byte less the one above it (nothing above the first row).
        uint8_t *filtered = file->rgb.data() + 2 * rowBytes;
        filtered[0] = 2;
        for (size_t b = 1; b < rowBytes; b++)
            filtered[b] = (uint8_t)(now[b] - (file->rowsDone > 0 ? before[b] : 0));
        file->z.next_in = filtered;
        file->z.avail_in = (uInt)rowBytes;
        if (!Deflate(file, false)) return false;
    }
    return true;
}

bool PngRowsDone(const PngFile *file) { return file->rowsDone == file->height; }

std::vector<uint8_t> TakePngBytes(PngFile *file)
{
    std::vector<uint8_t> bytes;
    bytes.swap(file->bytes);
    return bytes;
}

bool ClosePngFile(PngFile *file)
{
    bool ok = file->error.empty() && (PngRowsDone(file) || Fail(file, Translated("the picture is not complete"))) && Deflate(file, true);
    if (ok) PutChunk(file, "IEND", nullptr, 0);
    if (file->started) deflateEnd(&file->z);
    file->started = false;
    return ok;
}

void AbandonPngFile(PngFile *file)
{
    if (file->started) deflateEnd(&file->z);
    file->started = false;
    file->bytes.clear();
}
