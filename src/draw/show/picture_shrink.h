// The fixed window on a screen too small for it (picture_scale.h: SetPictureShrunk): the frame
// is drawn into the picture's framebuffer at its own size, as at scale 2, and then shown
// scaled down onto the window.
// SPDX-License-Identifier: Zlib
#pragma once

// The picture of width x height in framebuffer picture averaged down to the size it is shown
// at (picture_scale.h), at the top left of the window of windowWidth x windowHeight (the rest
// background), and drawn onto the window's framebuffer.
void ShrinkFrame(unsigned int picture, int width, int height, int windowWidth, int windowHeight);

void UnloadShrinker();
