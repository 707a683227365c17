// Reading the finished frame back for the screenshots and the recording. One file per
// platform: read_back.cpp (desktop OpenGL), read_back_web.cpp (WebGL 2).
// SPDX-License-Identifier: Zlib
#pragma once

// The frame about to be presented, bottom row first, in BGRA order (the order Mesa's
// software renderer keeps, which halves the cost of the copy: src/draw/fast/mirrored_rules.h,
// rule 8).
void ReadBackFrame(unsigned char *pixels, int width, int height);
