// Sizing the window, reading frames back from OpenGL and comparing them pixel by pixel.
// SPDX-License-Identifier: Zlib
#include "frame_check.h"

#include <cstdio>
#include <cstring>

#include "canvas.h"
#include "fast_draw.h"
#include "raylib.h"
#include "rlgl.h"

// Turns a draw callback into pixels in main memory and judges two such results byte by byte.
// DrawAndRead begins a frame, runs the callback directly or through a recorded canvas list, and
// reads the pixels while the frame is still open. Each FramePixels owns its bytes, so two can be
// held side by side for CompareFrames or written out by SaveFrame. The window has to have its
// final size beforehand, since ReadFrame takes the picture's dimensions from it.
bool ResizeWindowTo(int width, int height)
{
    if (GetScreenWidth() == width && GetScreenHeight() == height) return true;
    SetWindowSize(width, height);
    // EndDrawing polls the window's events, without which raylib would not learn of the new size.
    // 200 turns of 5 ms give it about a second at least.
    for (int i = 0; i < 200 && (GetScreenWidth() != width || GetScreenHeight() != height); i++) {
        BeginDrawing();
        EndDrawing();
        WaitTime(0.005);
    }
    // The frame that first sees the new size may still be drawn into the old back buffer
    // (it read back black beyond the old size): two more frames let the drawable follow.
    for (int i = 0; i < 2; i++) {
        BeginDrawing();
        EndDrawing();
    }
    return GetScreenWidth() == width && GetScreenHeight() == height;
}

FramePixels ReadFrame()
{
    // raylib queues its draw calls; those still in the batch would be missing from the pixels.
    rlDrawRenderBatchActive();
    FramePixels f;
    f.width = GetScreenWidth();
    f.height = GetScreenHeight();
    unsigned char *rgba = rlReadScreenPixels(f.width, f.height);
    size_t count = (size_t)f.width * (size_t)f.height;
    f.rgb.resize(count * 3);
    // Drops the alpha: pixel 2 goes from byte 8 of rgba to byte 6 of rgb.
    for (size_t i = 0; i < count; i++) std::memcpy(&f.rgb[i * 3], &rgba[i * 4], 3);
    MemFree(rgba);
    return f;
}

void DrawInForm(FrameForm form, const std::function<void()> &draw)
{
    BeginDrawing();
    if (form == Straightforward) {
        draw();
        return;
    }
    canvas::BeginList();
    draw();
    DrawListFast(canvas::EndList());
}

FramePixels DrawAndRead(FrameForm form, const std::function<void()> &draw)
{
    DrawInForm(form, draw);
    return ReadFrame();
}

static std::string Rgb(const uint8_t *p)
{
    char text[48];
    std::snprintf(text, sizeof text, "(%d, %d, %d)", (int)p[0], (int)p[1], (int)p[2]);
    return text;
}

std::string CompareFrames(const FramePixels &straight, const FramePixels &fast)
{
    if (straight.width != fast.width || straight.height != fast.height)
        return "sizes differ: " + std::to_string(straight.width) + " x " + std::to_string(straight.height) + " and " +
               std::to_string(fast.width) + " x " + std::to_string(fast.height);
    long differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < straight.rgb.size(); i += 3) {
        if (std::memcmp(&straight.rgb[i], &fast.rgb[i], 3) == 0) continue;
        if (differing++ == 0) first = i;
    }
    if (differing == 0) return "identical";
    // At a width of 100, byte 750 is pixel 250, which is column 50 of row 2.
    size_t pixel = first / 3;
    return std::to_string(differing) + " pixels differ, the first at (" + std::to_string(pixel % (size_t)straight.width) +
           ", " + std::to_string(pixel / (size_t)straight.width) + "): straightforward " + Rgb(&straight.rgb[first]) +
           ", fast " + Rgb(&fast.rgb[first]);
}

bool SaveFrame(const FramePixels &frame, const std::string &path)
{
    // The image only borrows the frame's bytes, so it must not be unloaded.
    Image image = {const_cast<uint8_t *>(frame.rgb.data()), frame.width, frame.height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8};
    return ExportImage(image, path.c_str());
}
