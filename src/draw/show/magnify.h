// The picture drawn into a framebuffer of its own size and shown on the window magnified at a
// whole scale above 1, each pixel a scale x scale block of the window's (picture_show.h); on
// the desktop also a picture that keeps its size shown scaled down (picture_shrink.h). One
// form of it for the desktop (magnify.cpp), one for a web page (magnify_web.cpp).
// SPDX-License-Identifier: Zlib
#pragma once

void DrawIntoMagnifiedPicture();
unsigned int MagnifiedPictureFramebuffer();
void ShowMagnifiedPicture();
void UnloadMagnifiedPicture();
