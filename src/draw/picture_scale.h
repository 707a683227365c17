// The picture's magnification on a HiDPI desktop: every pixel of the picture shows as a
// scale x scale block of the window's pixels. The picture has the window's size divided by
// the scale; whatever lays it out, draws it or captures it takes that size, never the
// window's. At scale 1 both are the same.
//
// On a screen too small for the fixed window, the picture keeps its size instead and the
// window shows it scaled down (picture_shrink.h, in show/).
// SPDX-License-Identifier: Zlib
#pragma once

// 1 or more; set before the window opens (a web page sets it again as its canvas changes).
void SetPictureScale(int scale);
int PictureScale();

// The picture is width x height whatever the window's size, and shown scaled down to
// shownWidth x shownHeight at the window's top left; set once before the first frame.
void SetPictureShrunk(int width, int height, int shownWidth, int shownHeight);
bool PictureShrunk();
int ShownWidth();
int ShownHeight();

// True when the window holds the picture as it is: scale 1, not shrunk.
bool PictureIsWindow();

// The picture's size: the window's divided by the scale, rounded down, or the size it keeps
// when shrunk.
int PictureWidth();
int PictureHeight();
