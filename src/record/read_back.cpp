// The finished frame read back from desktop OpenGL, in BGRA.
// SPDX-License-Identifier: Zlib
#include <GL/gl.h>
#include <GL/glext.h>

#include "read_back.h"
#include "rlgl.h"

void ReadBackFrame(unsigned char *pixels, int width, int height)
{
    rlDrawRenderBatchActive();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
}
