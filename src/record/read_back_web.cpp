// The finished frame read back from WebGL, which reads RGBA only: turned into the BGRA the
// capture pieces take.
// SPDX-License-Identifier: Zlib
#include <GLES3/gl3.h>

#include <utility>

#include "read_back.h"
#include "rlgl.h"

void ReadBackFrame(unsigned char *pixels, int width, int height)
{
    rlDrawRenderBatchActive();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    for (size_t i = 0, end = (size_t)width * (size_t)height * 4; i < end; i += 4) std::swap(pixels[i], pixels[i + 2]);
}
