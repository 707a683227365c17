// Draws a frame in the straightforward or the fast form and reads its pixels back before it
// is presented, and compares two such pictures. Shared by the pixel-identity tests and the
// benchmark; needs an open raylib window.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct FramePixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // top row first
};

enum FrameForm { Straightforward, Fast };

// Resizes the window and waits until raylib reports the new size; false when it never does.
bool ResizeWindowTo(int width, int height);

// Begins a frame and runs draw (which draws it, up to EndDrawing) in the given form.
void DrawInForm(FrameForm form, const std::function<void()> &draw);

// The same, then reads the result; the frame is not presented.
FramePixels DrawAndRead(FrameForm form, const std::function<void()> &draw);

// The frame drawn so far, flushed and read back.
FramePixels ReadFrame();

// "identical", or how many pixels differ and the first of them, in reading order.
std::string CompareFrames(const FramePixels &straight, const FramePixels &fast);

// Saves a picture as a PNG file.
bool SaveFrame(const FramePixels &frame, const std::string &path);
