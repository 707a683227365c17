// A texture made unsized from data blue first, the layout of llvmpipe's window, with a
// framebuffer on it: uploads into it and copies between it and the window are plain copies
// (mirrored_rules.h, rules 8 and 9). The CPU picture and the magnified frame keep theirs in one.
// SPDX-License-Identifier: Zlib
#pragma once

// OpenGL names past the 1.1 that some gl.h headers stop at (mingw-w64's).
inline constexpr unsigned int GlBgra = 0x80E1, GlColorBufferBit = 0x4000;

struct BgraTarget {
    unsigned int texture = 0, framebuffer = 0;
    int width = 0, height = 0;
};

// The target at this size, made anew when its size changes; false when OpenGL gives none.
// The framebuffer the frame is drawn into (fast_magnify.h) is bound again afterwards.
bool FitBgraTarget(BgraTarget *t, int width, int height);
void FreeBgraTarget(BgraTarget *t);
