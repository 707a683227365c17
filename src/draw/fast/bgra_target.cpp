// Unsized blue-first textures with a framebuffer on them (bgra_target.h).
// SPDX-License-Identifier: Zlib
#include "bgra_target.h"

#include <GL/gl.h>

#include "fast_magnify.h"
#include "rlgl.h"

void FreeBgraTarget(BgraTarget *t)
{
    if (t->framebuffer != 0) rlUnloadFramebuffer(t->framebuffer);
    if (t->texture != 0) glDeleteTextures(1, &t->texture);
    *t = BgraTarget{};
}

bool FitBgraTarget(BgraTarget *t, int width, int height)
{
    if (t->framebuffer != 0 && t->width == width && t->height == height) return true;
    FreeBgraTarget(t);
    glGenTextures(1, &t->texture);
    glBindTexture(GL_TEXTURE_2D, t->texture);
    // Unsized, so that the texture takes the layout of the data it is given.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GlBgra, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    t->framebuffer = rlLoadFramebuffer();
    rlFramebufferAttach(t->framebuffer, t->texture, RL_ATTACHMENT_COLOR_CHANNEL0, RL_ATTACHMENT_TEXTURE2D, 0);
    bool complete = rlFramebufferComplete(t->framebuffer);
    if (complete) {
        t->width = width;
        t->height = height;
    } else {
        FreeBgraTarget(t);
    }
    // Making and checking it bound the window's framebuffer.
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, PictureFramebuffer());
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, PictureFramebuffer());
    return complete;
}
