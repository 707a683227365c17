// Reads a whole GIF with giflib and paints each frame over the one before, as a viewer does.
// SPDX-License-Identifier: Zlib
#include "gif_frames.h"

#include <gif_lib.h>

#include <cstring>

namespace {

// Turns a GIF file into full pictures with their delays. ReadGif decodes the whole file at once,
// then has Paint lay each frame over one running canvas and stores a copy of it after each, so a
// frame that covers only part of the picture still yields a whole one. The loop flag is looked for
// in the first frame's extension blocks.
bool IsLoopForever(const SavedImage &image)
{
    // giflib keeps the name and its data as two blocks in a row, so they are tested as a pair; a
    // lone last block is never one.
    for (int i = 0; i + 1 < image.ExtensionBlockCount; i++) {
        const ExtensionBlock &app = image.ExtensionBlocks[i], &data = image.ExtensionBlocks[i + 1];
        if (app.Function == APPLICATION_EXT_FUNC_CODE && app.ByteCount == 11 &&
            std::memcmp(app.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3 && data.Bytes[0] == 1 &&
            data.Bytes[1] == 0 && data.Bytes[2] == 0)
            return true;
    }
    return false;
}

// Paints one decoded frame over the picture, leaving its transparent pixels.
void Paint(const GifFileType *gif, int index, Picture *picture, int *delayCs)
{
    const SavedImage &image = gif->SavedImages[index];
    // These values stand when the frame has no graphics control block: no delay, and a transparent
    // index that no pixel equals.
    GraphicsControlBlock timing = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
    DGifSavedExtensionToGCB(const_cast<GifFileType *>(gif), index, &timing);
    *delayCs = timing.DelayTime;
    // A frame's own colours go before the file's shared ones.
    const ColorMapObject *map = image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
    const GifImageDesc &d = image.ImageDesc;
    for (int y = 0; y < d.Height; y++)
        for (int x = 0; x < d.Width; x++) {
            int c = image.RasterBits[y * d.Width + x];
            int px = d.Left + x, py = d.Top + y;
            if (c == timing.TransparentColor || map == nullptr || c >= map->ColorCount) continue;
            // A frame may reach past the right or bottom edge; that part is cut off.
            if (px >= picture->width || py >= picture->height) continue;
            uint8_t *out = &picture->rgb[((size_t)py * picture->width + px) * 3];
            out[0] = map->Colors[c].Red;
            out[1] = map->Colors[c].Green;
            out[2] = map->Colors[c].Blue;
        }
}

}  // namespace

GifFrames ReadGif(const std::string &path)
{
    GifFrames result;
    int error = 0;
    GifFileType *gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        result.error = std::string("cannot open: ") + GifErrorString(error);
        return result;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        result.error = std::string("cannot decode: ") + GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return result;
    }
    result.width = gif->SWidth;
    result.height = gif->SHeight;
    result.loopsForever = gif->ImageCount > 0 && IsLoopForever(gif->SavedImages[0]);
    Picture canvas;
    canvas.width = gif->SWidth;
    canvas.height = gif->SHeight;
    // Starts black, which shows wherever no frame has painted yet.
    canvas.rgb.assign((size_t)canvas.width * canvas.height * 3, 0);
    for (int i = 0; i < gif->ImageCount; i++) {
        int delay = 0;
        Paint(gif, i, &canvas, &delay);
        // A copy: painting the next frame leaves this one as it was.
        result.frames.push_back(canvas);
        result.delaysCs.push_back(delay);
    }
    DGifCloseFile(gif, &error);
    return result;
}
