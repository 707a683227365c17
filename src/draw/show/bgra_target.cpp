// Unsized blue-first textures with a framebuffer on them (bgra_target.h).
// SPDX-License-Identifier: Zlib
#include "bgra_target.h"

#include <GL/gl.h>

#include "rlgl.h"

namespace {

const unsigned int GlDrawFramebufferBinding = 0x8CA6, GlReadFramebufferBinding = 0x8CAA;

unsigned int Bound(unsigned int which)
{
    int name = 0;
    glGetIntegerv(which, &name);
    return (unsigned int)name;
}

}  // namespace

void FreeBgraTarget(BgraTarget *t)
{
    if (t->framebuffer != 0) rlUnloadFramebuffer(t->framebuffer);
    if (t->texture != 0) glDeleteTextures(1, &t->texture);
    *t = BgraTarget{};
}

bool FitBgraTarget(BgraTarget *t, int width, int height)
{
    if (t->framebuffer != 0 && t->width == width && t->height == height) return true;
    unsigned int reading = Bound(GlReadFramebufferBinding), drawing = Bound(GlDrawFramebufferBinding);
    if (reading == t->framebuffer) reading = 0;  // the target's own, about to go
    if (drawing == t->framebuffer) drawing = 0;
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
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, reading);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, drawing);
    return complete;
}
