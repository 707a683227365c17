// A texture made unsized from data blue first, the layout of llvmpipe's window, with a
// framebuffer on it: uploads into it and copies between it and the window are plain copies
// (mirrored_rules.h, rules 8 and 9). The picture's framebuffer and the strips copied onto
// the window are kept in such targets.
// SPDX-License-Identifier: Zlib
#pragma once

// OpenGL names past the 1.1 that some gl.h headers stop at (mingw-w64's).
inline constexpr unsigned int GlBgra = 0x80E1, GlColorBufferBit = 0x4000;

struct BgraTarget {
    unsigned int texture = 0, framebuffer = 0;
    int width = 0, height = 0;
};

// The target at this size, made anew when its size changes; false when OpenGL gives none.
// The framebuffers bound for reading and drawing stay bound.
bool FitBgraTarget(BgraTarget *t, int width, int height);
void FreeBgraTarget(BgraTarget *t);
