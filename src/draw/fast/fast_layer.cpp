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
#include "fast_outline.h"
#include "fast_stamps.h"
#include "messages.h"
#include "picture_show.h"
#include "raylib.h"
#include "rlgl.h"
#include "size_verdicts.h"
#include "soft_lines.h"
#include "strip_copy.h"

namespace {

using canvas::Item;

// The picture is kept blue first, the order of llvmpipe's window, so that its upload and its
// copy to the window are plain copies.
uint32_t Texel(Color c) { return (uint32_t)c.b | (uint32_t)c.g << 8 | (uint32_t)c.r << 16 | (uint32_t)c.a << 24; }

StripCopy strips;  // the picture on its way onto the frame's framebuffer
bool drawnLast = false;
LineView frameView;  // the window's, as LayerItems found it for this frame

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

// The picture's items as shapes, each made ready once and then drawn into every strip of rows
// it reaches, in the list's order: lines (circle outlines as their segments), filled boxes
// (rectangles on whole pixels) and dots (their stamps' rows).
enum ShapeKind : uint8_t { LineShape, FillShape, DotShape };

struct Shape {
    ShapeKind kind;
    uint32_t texel;
    Box area;         // where it may draw: inside its clip and the window
    uint32_t index;   // its line or dot
};

struct DotAt {
    int x, y;
    const Stamp *stamp;
};

struct Shapes {
    uint32_t background = 0;  // the clear's
    std::vector<Shape> shapes;
    std::vector<PreparedLine> lines;
    std::vector<DotAt> dots;
    std::vector<std::vector<uint32_t>> inStrip;  // for each strip, the shapes that reach it
};
Shapes frameShapes;  // kept from frame to frame, so that a frame allocates little

void Fill(Pixels to, Box b, uint32_t texel)
{
    for (int y = b.y0; y < b.y1; y++) FillRun(PixelAt(to, b.x0, y), b.x1 - b.x0, texel);
}

void AddShape(Shapes *s, ShapeKind kind, uint32_t texel, Box area, uint32_t index)
{
    if (!IsEmpty(area)) s->shapes.push_back({kind, texel, area, index});
}

void AddLine(Shapes *s, uint32_t texel, Box clip, float x0, float y0, float x1, float y1)
{
    PreparedLine line;
    if (!PrepareLine(frameView, x0, y0, x1, y1, &line)) return;
    s->lines.push_back(line);
    AddShape(s, LineShape, texel, Intersect(clip, line.box), (uint32_t)(s->lines.size() - 1));
}

void AddItem(Shapes *s, const Item &i, Box clip)
{
    uint32_t texel = Texel(i.color);
    switch (i.kind) {
    case canvas::ItemLine:
    case canvas::ItemLineV: AddLine(s, texel, clip, i.line.x0, i.line.y0, i.line.x1, i.line.y1); break;
    case canvas::ItemCircleLines:
        ForOutlineSegments(i, clip, [&](float x0, float y0, float x1, float y1) { AddLine(s, texel, clip, x0, y0, x1, y1); });
        break;
    case canvas::ItemCircle: {
        const Stamp *stamp = MeasuredStamp(i.circle.radius);
        int x = (int)i.circle.x, y = (int)i.circle.y;
        s->dots.push_back({x, y, stamp});
        Box lit = {x + stamp->lit.x0, y + stamp->lit.y0, x + stamp->lit.x1, y + stamp->lit.y1};
        AddShape(s, DotShape, texel, Intersect(clip, lit), (uint32_t)(s->dots.size() - 1));
        break;
    }
    case canvas::ItemRectangle:
    case canvas::ItemRectangleRec: AddShape(s, FillShape, texel, Intersect(clip, PaintedBox(i)), 0); break;
    default: break;
    }
}

// The shapes of the first items (the clear aside), and for each strip of `rows` rows the
// shapes that reach it.
void MakeShapes(Shapes *s, const canvas::List &list, const std::vector<ItemPlan> &plans, int width, int height, int rows)
{
    Box window = {0, 0, width, height};
    s->background = Texel(list.items[0].color);
    s->shapes.clear();
    s->lines.clear();
    s->dots.clear();
    for (size_t n = 1; n < plans.size(); n++)
        if (plans[n].drawn) AddItem(s, list.items[n], Intersect(plans[n].clip, window));
    size_t strips = (size_t)((height + rows - 1) / rows);
    s->inStrip.resize(strips);
    for (std::vector<uint32_t> &in : s->inStrip) in.clear();
    for (uint32_t k = 0; k < (uint32_t)s->shapes.size(); k++) {
        const Box &a = s->shapes[k].area;
        for (int strip = a.y0 / rows; strip <= (a.y1 - 1) / rows; strip++) s->inStrip[(size_t)strip].push_back(k);
    }
}

// One strip of the picture: the clear, then each shape that reaches it.
void DrawStrip(const Shapes &s, int strip, Pixels to)
{
    Fill(to, to.held, s.background);
    for (uint32_t k : s.inStrip[(size_t)strip]) {
        const Shape &shape = s.shapes[k];
        Box area = Intersect(shape.area, to.held);
        switch (shape.kind) {
        case LineShape: DrawPreparedLine(s.lines[shape.index], area, to, shape.texel); break;
        case FillShape: Fill(to, area, shape.texel); break;
        case DotShape: {
            const DotAt &d = s.dots[shape.index];
            for (Box r : d.stamp->rows) {
                Box run = Intersect(area, Box{d.x + r.x0, d.y + r.y0, d.x + r.x1, d.y + r.y1});
                if (!IsEmpty(run)) Fill(to, run, shape.texel);
            }
            break;
        }
        }
    }
}

bool WindowView(int width, int height, LineView *view)
{
    return MakeLineView(OwnMvp(), width, height, view);
}

// ---- The check against the renderer -------------------------------------------------------

// Test lines in a corner of the window, and reaching past its edges and far past them (the
// clipper's path), each in a colour of its own: the pixels read back must be those drawn here.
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
    // Only the corner is compared, so only the corner is cleared and kept here.
    std::vector<uint32_t> drawn((size_t)side * (size_t)side, 0), read((size_t)side * (size_t)side);
    Pixels to = {drawn.data(), side, corner};
    rlDrawRenderBatchActive();
    rlEnableScissorTest();
    rlScissor(corner.x0, 0, side, side);  // rows counted from the bottom
    ::ClearBackground(BLACK);
    rlDisableScissorTest();
    for (const Segment &l : lines) {
        ::DrawLineV(Vector2{l.x0, l.y0}, Vector2{l.x1, l.y1}, l.color);
        SoftLine(view, l.x0, l.y0, l.x1, l.y1, corner, to, Texel(l.color));
    }
    rlDrawRenderBatchActive();
    glReadPixels(corner.x0, 0, side, side, GlBgra, GL_UNSIGNED_BYTE, read.data());
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++) {
            uint32_t mine = drawn[(size_t)y * (size_t)side + (size_t)x];
            uint32_t theirs = read[(size_t)(side - 1 - y) * (size_t)side + (size_t)x];  // rows from the bottom
            if ((mine & 0xffffff) != (theirs & 0xffffff)) return false;
        }
    return true;
}

SizeVerdicts verdicts;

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

// Whether the CPU lines can be used at this size: the check made where size_verdicts.h says.
bool SameAtSize(int width, int height)
{
    bool check;
    bool same = KnownVerdict(&verdicts, width, height, &check);
    if (!check) return same;
    same = SameAsRenderer(width, height);
    Checked(&verdicts, width, height, same);
    TraceLog(LOG_INFO, same ? Translated("FAST: lines drawn on the CPU at %dx%d: yes")
                            : Translated("FAST: lines drawn on the CPU at %dx%d: no, they differ"),
             width, height);
    return same;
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
        !WindowView(width, height, &frameView) || !FitStripCopy(&strips, width, height))
        return 0;
    return count;
}

void DrawLayer(const canvas::List &list, const std::vector<ItemPlan> &plans, int width, int height)
{
    const int rows = strips.strip.height;
    MakeShapes(&frameShapes, list, plans, width, height, rows);
    rlDrawRenderBatchActive();
    CopyInStrips(&strips, width, height, PictureFramebuffer(), height,
                 [&](int strip, Pixels to) { DrawStrip(frameShapes, strip, to); });
    drawnLast = true;
}

bool LayerDrawnLastFrame() { return drawnLast; }

void UnloadLayer()
{
    FreeStripCopy(&strips);
    frameShapes = Shapes{};
    verdicts = SizeVerdicts{};
}
