// The picture of a frame's first items (see fast_layer.h).
// SPDX-License-Identifier: Zlib
#include "fast_layer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <vector>

#include "bgra_target.h"
#include "fast_buffers.h"
#include "fast_magnify.h"
#include "fast_outline.h"
#include "fast_stamps.h"
#include "parallel.h"
#include "raylib.h"
#include "rlgl.h"
#include "soft_lines.h"

namespace {

using canvas::Item;

// The picture is kept blue first, the order of llvmpipe's window, so that its upload and its
// copy to the window are plain copies.
uint32_t Texel(Color c) { return (uint32_t)c.b | (uint32_t)c.g << 8 | (uint32_t)c.r << 16 | (uint32_t)c.a << 24; }

BgraTarget target;  // the picture uploaded, to be copied onto the window
bool drawnLast = false;
LineView frameView;  // the window's, as LayerItems found it for this frame
std::vector<uint32_t> picture, turned;

// ---- Which items ----------------------------------------------------------------------------

// The line pixels, as a share of the window's, from which the picture is drawn: about 0.03 in
// the default frame (faster without it), 0.15 in the heaviest (much faster with it).
const double LayerThreshold = 0.08;

bool IsOpaque(Color c) { return c.a == 255; }

bool Drawable(const Item &i)
{
    switch (i.kind) {
    case canvas::ItemLine:
    case canvas::ItemLineV: return IsOpaque(i.color);
    case canvas::ItemCircleLines: return OutlinePointsKnown && IsOpaque(i.color);
    case canvas::ItemCircle: return IsOpaque(i.color) && MeasuredStamp(i.circle.radius) != nullptr;
    case canvas::ItemRectangle:
    case canvas::ItemRectangleRec: return !IsEmpty(PaintedBox(i));
    default: return false;
    }
}

bool IsLine(const Item &i)
{
    return i.kind == canvas::ItemLine || i.kind == canvas::ItemLineV || i.kind == canvas::ItemCircleLines;
}

// ---- Drawing into the picture ---------------------------------------------------------------

void Fill(Pixels to, Box b, uint32_t texel)
{
    for (int y = b.y0; y < b.y1; y++) FillRun(PixelAt(to, b.x0, y), b.x1 - b.x0, texel);
}

void Dot(Pixels to, const Item &i, Box clip, uint32_t texel)
{
    for (Box r : MeasuredStamp(i.circle.radius)->rows) {
        Box run = Intersect(clip, Box{(int)i.circle.x + r.x0, (int)i.circle.y + r.y0, (int)i.circle.x + r.x1,
                                          (int)i.circle.y + r.y1});
        if (!IsEmpty(run)) Fill(to, run, texel);
    }
}

void DrawItem(const LineView &view, Pixels to, const Item &i, Box clip)
{
    uint32_t texel = Texel(i.color);
    switch (i.kind) {
    case canvas::ItemClear: Fill(to, clip, texel); break;
    case canvas::ItemLine:
    case canvas::ItemLineV: SoftLine(view, i.line.x0, i.line.y0, i.line.x1, i.line.y1, clip, to, texel); break;
    case canvas::ItemCircleLines:
        ForOutlineSegments(i, clip, [&](float x0, float y0, float x1, float y1) { SoftLine(view, x0, y0, x1, y1, clip, to, texel); });
        break;
    case canvas::ItemCircle: Dot(to, i, clip, texel); break;
    case canvas::ItemRectangle:
    case canvas::ItemRectangleRec: Fill(to, Intersect(clip, PaintedBox(i)), texel); break;
    default: break;
    }
}

bool WindowView(int width, int height, LineView *view)
{
    return MakeLineView(OwnMvp(), width, height, view);
}

// ---- The check against the renderer -------------------------------------------------------

// Test lines in a corner of the window, and reaching past its edges and far past them (the
// clipper's path), each in a colour of its own: the pixels read back must be those drawn here.
struct Checked {
    int width, height;
    bool same;
};
std::vector<Checked> checked;

bool SameAsRenderer(int width, int height)
{
    const int side = std::min({192, width, height});
    Box corner = {width - side, height - side, width, height};
    uint32_t seed = 12345;
    auto next = [&seed](float range) {
        seed = seed * 1664525u + 1013904223u;
        return (float)(seed >> 8) / (float)(1u << 24) * range;
    };
    struct Segment {
        float x0, y0, x1, y1;
        Color color;
    };
    std::vector<Segment> lines;
    for (int k = 1; k <= 1500; k++) {
        float x0 = (float)corner.x0 - 20 + next((float)side + 60), y0 = (float)corner.y0 - 20 + next((float)side + 60);
        float reach = k % 50 == 0 ? 4.0f * (float)(width + height) : k % 3 == 0 ? 2 : 80;
        float x1 = x0 - reach / 2 + next(reach), y1 = y0 - reach / 2 + next(reach);
        if (k % 7 == 0) {  // on whole and half pixels, and along the axes
            x0 = std::floor(x0) + 0.5f * (float)(k % 2);
            x1 = k % 14 == 0 ? x0 : std::floor(x1);
            y1 = k % 14 == 0 ? std::floor(y1) : y0;
        }
        lines.push_back({x0, y0, x1, y1, Color{(unsigned char)(k & 255), (unsigned char)(k >> 8), 7, 255}});
    }
    LineView view;
    if (!WindowView(width, height, &view)) return false;
    std::vector<uint32_t> drawn((size_t)width * (size_t)height, 0), read((size_t)side * (size_t)side);
    Pixels to = TopFirst(drawn.data(), width, height);
    rlDrawRenderBatchActive();
    ::ClearBackground(BLACK);
    for (const Segment &l : lines) {
        ::DrawLineV(Vector2{l.x0, l.y0}, Vector2{l.x1, l.y1}, l.color);
        SoftLine(view, l.x0, l.y0, l.x1, l.y1, corner, to, Texel(l.color));
    }
    rlDrawRenderBatchActive();
    glReadPixels(corner.x0, 0, side, side, GlBgra, GL_UNSIGNED_BYTE, read.data());
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++) {
            uint32_t mine = drawn[(size_t)(corner.y0 + y) * (size_t)width + (size_t)(corner.x0 + x)];
            uint32_t theirs = read[(size_t)(side - 1 - y) * (size_t)side + (size_t)x];  // rows from the bottom
            if ((mine & 0xffffff) != (theirs & 0xffffff)) return false;
        }
    return true;
}

// llvmpipe only, where drawing lines in 4 x 4 blocks is what costs.
bool OnLlvmpipe()
{
    static int renderer = -1;
    if (renderer < 0) {
        const char *name = (const char *)glGetString(GL_RENDERER);
        renderer = name != nullptr && std::strncmp(name, "llvmpipe", 8) == 0 ? 1 : 0;
    }
    return renderer == 1;
}

// Whether the check holds at this size; made the first time the size is asked for.
bool SameAtSize(int width, int height)
{
    for (const Checked &c : checked)
        if (c.width == width && c.height == height) return c.same;
    bool same = SameAsRenderer(width, height);
    checked.push_back({width, height, same});
    TraceLog(LOG_INFO, "FAST: lines drawn on the CPU at %dx%d: %s", width, height, same ? "yes" : "no, they differ");
    return same;
}

void FreePicture()
{
    FreeBgraTarget(&target);
    std::vector<uint32_t>().swap(picture);  // its memory back, not kept at the largest size seen
    std::vector<uint32_t>().swap(turned);
}

bool PictureFor(int width, int height)
{
    if (target.framebuffer != 0 && target.width == width && target.height == height) return true;
    FreePicture();
    if (!FitBgraTarget(&target, width, height)) return false;
    picture.assign((size_t)width * (size_t)height, 0);
    return true;
}

}  // namespace

size_t LayerItems(const canvas::List &list, const std::vector<ItemPlan> &plans, int width, int height)
{
    drawnLast = false;
    if (!OnLlvmpipe() || list.items.empty() || list.items[0].kind != canvas::ItemClear) return 0;
    size_t count = 1;
    while (count < list.items.size() && (!plans[count].drawn || Drawable(list.items[count]))) count++;
    // The picture costs a few passes over the window; lines cost llvmpipe a 4 x 4 block for
    // every few pixels. Only worth it where the line work is heavy.
    double lit = 0;
    Box window = {0, 0, width, height};
    auto length = [&lit](float x0, float y0, float x1, float y1) { lit += std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)); };
    for (size_t n = 1; n < count; n++) {
        const Item &i = list.items[n];
        if (!plans[n].drawn) continue;
        if (i.kind == canvas::ItemCircleLines) ForOutlineSegments(i, Intersect(plans[n].clip, window), length);
        else if (IsLine(i)) length(i.line.x0, i.line.y0, i.line.x1, i.line.y1);
    }
    if (lit < LayerThreshold * (double)width * (double)height || !SameAtSize(width, height) ||
        !WindowView(width, height, &frameView) || !PictureFor(width, height))
        return 0;
    return count;
}

void DrawLayer(const canvas::List &list, const std::vector<ItemPlan> &plans, int width, int height)
{
    size_t count = plans.size();
    Pixels to = TopFirst(picture.data(), width, height);
    Box window = {0, 0, width, height};
    // Two bands of rows, one a thread, split where the line items' clips are halved.
    Box lines = NoBox;
    for (size_t n = 1; n < count; n++)
        if (plans[n].drawn && IsLine(list.items[n])) lines = Union(lines, Intersect(plans[n].clip, window));
    int split = IsEmpty(lines) ? height / 2 : (lines.y0 + lines.y1) / 2;
    // The window keeps its rows top first in memory, a framebuffer of OpenGL's own bottom first
    // (the magnified frame's, fast_magnify.h): there the picture is turned over on the CPU, so
    // that the copy stays a plain one.
    bool turn = PictureFramebuffer() != 0;
    if (turn) turned.resize(picture.size());
    RunInTwo([&](int part) {
        Box band = part == 0 ? Box{0, 0, width, split} : Box{0, split, width, height};
        for (size_t n = 0; n < count; n++) {
            // The clear covers the whole window, as the pass draws it.
            Box clip = list.items[n].kind == canvas::ItemClear ? window : Intersect(plans[n].clip, window);
            if (plans[n].drawn) DrawItem(frameView, to, list.items[n], Intersect(clip, band));
        }
        if (turn)
            for (int y = band.y0; y < band.y1; y++)
                std::memcpy(&turned[(size_t)(height - 1 - y) * (size_t)width], &picture[(size_t)y * (size_t)width],
                            (size_t)width * sizeof(uint32_t));
    });
    glBindTexture(GL_TEXTURE_2D, target.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GlBgra, GL_UNSIGNED_BYTE, turn ? turned.data() : picture.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    // OpenGL counts the window's rows from the bottom, and the texture's from its first row:
    // the copy turns it over, unless it was turned already. No scaling and no scissor, so
    // llvmpipe copies the rows as they are.
    rlDrawRenderBatchActive();
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, target.framebuffer);
    rlBindFramebuffer(RL_DRAW_FRAMEBUFFER, PictureFramebuffer());
    if (turn) rlBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GlColorBufferBit);
    else rlBlitFramebuffer(0, 0, width, height, 0, height, width, 0, GlColorBufferBit);
    rlBindFramebuffer(RL_READ_FRAMEBUFFER, PictureFramebuffer());
    drawnLast = true;
}

bool LayerDrawnLastFrame() { return drawnLast; }

void UnloadLayer()
{
    FreePicture();
    checked.clear();
}
