// The kept copy of the picture on screen, read back at most once per picture drawn. While the
// viewer shows the same picture (it draws a frame only when something changed), every
// screenshot and recording frame gets this copy instead of reading the screen again, where an
// idle frame has drawn nothing.
// SPDX-License-Identifier: Zlib
#pragma once

#include <memory>
#include <vector>

// The picture drawn from now on differs from the one kept.
void ForgetFrameCopy();

// True when a copy of the picture now shown, of width x height, is kept.
bool HoldsFrameCopy(int width, int height);

// The picture now shown, bottom row first, in BGRA (as ReadBackFrame gives it): the copy
// kept, or, when none is, the frame read back after this frame's drawing, then kept. It is
// shared and never changes: whoever holds it keeps it as it is.
std::shared_ptr<const std::vector<unsigned char>> CopyOfFrame(int width, int height);
