// Which window sizes the check of the CPU lines against the renderer (fast_layer.h) is made
// at, and what it found. llvmpipe's arithmetic for a line is the same at any window size; what
// grows with the size is the range of its numbers (lines are cut at a guard band of twice the
// window), and code that switches on the range of numbers switches at powers of two. So a
// class holds the sizes whose width and whose height need the same number of bits. The first
// size of a class is checked; a size met in passing (a window edge dragged, a new size every
// frame) takes its class's verdict; a size met again in the next frame, where a window stays,
// is checked too, and one that fails spoils its class for the sizes not checked.
// SPDX-License-Identifier: Zlib
#pragma once

#include <vector>

struct SizeVerdict {
    int width, height;  // the size, or its class
    bool same;
};

struct SizeVerdicts {
    std::vector<SizeVerdict> sizes, classes;
    int lastWidth = 0, lastHeight = 0;  // the size last asked about
};

// Asked once for each frame that would use the CPU lines: the verdict known for the size, or
// false with *check set when the check must be made now (and its result told by Checked).
bool KnownVerdict(SizeVerdicts *v, int width, int height, bool *check);
void Checked(SizeVerdicts *v, int width, int height, bool same);
