// A picture made and copied onto a framebuffer strip by strip (strip_copy.h).
// SPDX-License-Identifier: Zlib
#include "strip_copy.h"

#include <GL/gl.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "parallel.h"
#include "rlgl.h"

namespace {

// A strip of about 512 KiB, so that the few under way stay in the caches (measured at
// 3840 x 2160: 256 KiB and 1 MiB cost more); at least a few rows, so that its upload and
// copy are not mostly calls.
const int StripPixels = 1 << 17, FewestRows = 8, Buffers = StripsUnderWay;

// Which strips are taken, made and prepared, under one lock; a thread that waits is woken by
// every change. A strip is prepared, and can then be taken, only when its buffer is free: the
// strip that last used it has been copied. (A mutex, not atomic waits: libstdc++ 12 can lose
// the wake-up of an atomic wait where the platform has no futex, as on Windows.)
struct Progress {
    std::mutex lock;
    std::condition_variable changed;
    int next = 0, prepared = 0;
    std::vector<bool> made;
};

// The next strip to make, when there is one prepared; the lock held.
bool Take(Progress *p, int *strip)
{
    if (p->next >= p->prepared) return false;
    *strip = p->next++;
    return true;
}

}  // namespace

bool FitStripCopy(StripCopy *c, int width, int height)
{
    int rows = std::min(std::max(FewestRows, StripPixels / std::max(1, width)), std::max(1, height));
    if (!FitBgraTarget(&c->strip, width, rows)) return false;
    c->buffers.resize((size_t)Buffers * (size_t)rows * (size_t)width);
    return true;
}

void CopyInStrips(StripCopy *c, int width, int height, unsigned int framebuffer, int framebufferHeight,
                  const MakeStrip &make, const PrepareStrip &prepare)
{
    const int rows = c->strip.height, strips = (height + rows - 1) / rows;
    // The window keeps its rows top first in memory, a framebuffer of OpenGL's own bottom
    // first: each strip is laid out in memory so that its copy stays a plain one.
    const bool bottomFirst = framebuffer != 0;
    Progress progress;
    progress.made.assign((size_t)strips, false);
    auto buffer = [&](int k) { return c->buffers.data() + (size_t)(k % Buffers) * (size_t)rows * (size_t)width; };
    auto makeStrip = [&](int k) {
        int from = k * rows, to = std::min(height, from + rows);
        uint32_t *first = buffer(k) + (bottomFirst ? (size_t)(to - from - 1) * (size_t)width : 0);
        make(k, Pixels{first, bottomFirst ? -(ptrdiff_t)width : (ptrdiff_t)width, Box{0, from, width, to}});
        std::lock_guard<std::mutex> hold(progress.lock);
        progress.made[(size_t)k] = true;
        progress.changed.notify_all();
    };
    // The strips whose buffers are free, made ready to be taken.
    int copied = 0, prepared = 0;
    auto prepareAhead = [&] {
        int upTo = std::min(strips, copied + Buffers);
        for (int k = prepared; k < upTo; k++) {
            if (prepare) {
                prepare(k, k * rows, std::min(height, (k + 1) * rows));
                rlBindFramebuffer(RL_READ_FRAMEBUFFER, c->strip.framebuffer);
            }
            std::lock_guard<std::mutex> hold(progress.lock);
            progress.prepared = prepared = k + 1;
            progress.changed.notify_all();
        }
    };
    glBindTexture(GL_TEXTURE_2D, c->strip.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, c->strip.framebuffer);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, framebuffer);
    prepareAhead();
    RunInTwo([&](int part) {
        int k;
        if (part == 1) {
            for (;;) {
                {
                    std::unique_lock<std::mutex> hold(progress.lock);
                    // Until a strip can be taken (a buffer is still to be copied), or none is left.
                    progress.changed.wait(hold, [&] { return progress.next >= strips || progress.next < progress.prepared; });
                    if (!Take(&progress, &k)) return;
                }
                makeStrip(k);
            }
        }
        for (int strip = 0; strip < strips; strip++) {
            for (;;) {
                std::unique_lock<std::mutex> hold(progress.lock);
                if (progress.made[(size_t)strip]) break;
                // The strip is being made on the other thread, or is this thread's to make.
                if (Take(&progress, &k)) {
                    hold.unlock();
                    makeStrip(k);
                } else {
                    progress.changed.wait(hold);
                }
            }
            int from = strip * rows, to = std::min(height, from + rows);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, to - from, GlBgra, GL_UNSIGNED_BYTE, buffer(strip));
            // The strip's first row in memory is the picture's row from (top first) or to - 1
            // (bottom first); OpenGL counts the framebuffer's rows from the bottom.
            int top = framebufferHeight - from, bottom = framebufferHeight - to;
            if (bottomFirst) rlBlitFramebuffer(0, 0, width, to - from, 0, bottom, width, top, GlColorBufferBit);
            else rlBlitFramebuffer(0, 0, width, to - from, 0, top, width, bottom, GlColorBufferBit);
            copied = strip + 1;
            prepareAhead();
        }
    });
    glBindTexture(GL_TEXTURE_2D, 0);
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, framebuffer);
}

void FreeStripCopy(StripCopy *c)
{
    FreeBgraTarget(&c->strip);
    std::vector<uint32_t>().swap(c->buffers);
}
