// The picture's magnification on a HiDPI desktop: every pixel of the picture shows as a
// scale x scale block of the window's pixels. The picture has the window's size divided by
// the scale; whatever lays it out, draws it or captures it takes that size, never the
// window's. At scale 1 both are the same.
// SPDX-License-Identifier: Zlib
#pragma once

// 1 or more; set once before the window opens.
void SetPictureScale(int scale);
int PictureScale();

// The picture's size: the window's divided by the scale, rounded down.
int PictureWidth();
int PictureHeight();
