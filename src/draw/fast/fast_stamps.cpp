// Stamps of filled circles. raylib fills a circle as a polygon of 36 sides (mirrored_rules.h,
// rules 2 and 7); when its centre lies on a pixel corner and no pixel centre lies close to its sides, it covers the same
// pixels wherever it lies.
// SPDX-License-Identifier: Zlib
#include "fast_stamps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fast_buffers.h"
#include "picture_show.h"
#include "raylib.h"
#include "rlgl.h"

namespace {

std::vector<Stamp> stamps;  // by radius, kept with the window
const size_t MaxStamps = 8;

double Distance(double px, double py, double ax, double ay, double bx, double by)
{
    double dx = bx - ax, dy = by - ay;
    double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// When every pixel centre lies at least 1/64 pixel from the polygon's sides, rounding in the
// vertex path and the rasteriser's snapping to its sub-pixel grid move the sides by far
// less, and the pixels covered are those whose centres lie inside. (Radii 5, 8, 9 and 12
// keep 0.03 to 0.11 pixels.) Gives the box of those pixels and each row's run of them.
bool Measure(float r, Box *lit, std::vector<Box> *rows)
{
    if (!(r >= 1 && r <= 64)) return false;
    // Points of raylib's filled circle: every 10 degrees, angles and products in single precision.
    double px[37], py[37];
    for (int k = 0; k <= 36; k++) {
        float a = DEG2RAD * (float)(10 * k);
        px[k] = (double)(std::cos(a) * r);
        py[k] = (double)(std::sin(a) * r);
    }
    *lit = NoBox;
    rows->clear();
    int reach = (int)std::ceil(r) + 2;
    for (int y = -reach; y < reach; y++) {
        Box row = NoBox;
        for (int x = -reach; x < reach; x++) {
            double cx = x + 0.5, cy = y + 0.5;
            bool inside = true;  // on the same side of every side as the centre
            for (int k = 0; k < 36; k++) {
                if (Distance(cx, cy, px[k], py[k], px[k + 1], py[k + 1]) < 1.0 / 64) return false;
                inside = inside && (px[k + 1] - px[k]) * (cy - py[k]) - (py[k + 1] - py[k]) * (cx - px[k]) > 0;
            }
            if (inside) row = Union(row, Box{x, y, x + 1, y + 1});
        }
        if (!IsEmpty(row)) rows->push_back(row);
        *lit = Union(*lit, row);
    }
    return !IsEmpty(*lit);
}

Stamp *Find(float radius)
{
    for (Stamp &s : stamps)
        if (s.radius == radius) return &s;
    return nullptr;
}

Stamp *Add(float radius)
{
    if (stamps.size() >= MaxStamps) return nullptr;
    stamps.reserve(MaxStamps);  // stamps handed out stay where they are
    Stamp s = {radius, false, 0, 0, NoBox, {}, 0, {}};
    s.exact = Measure(radius, &s.lit, &s.rows);
    if (s.exact) {
        s.half = (int)std::ceil(radius) + 1;
        s.size = 2 * s.half + 1;
        s.target = LoadRenderTexture(s.size, s.size);
        s.exact = s.target.id != 0;
        if (s.exact) SetTextureWrap(s.target.texture, TEXTURE_WRAP_CLAMP);  // clear past its edges
    }
    stamps.push_back(s);
    return &stamps.back();
}

}  // namespace

void PrepareStamp(float radius, unsigned int frame)
{
    Stamp *s = Find(radius);
    if (s == nullptr) s = Add(radius);
    if (s == nullptr || !s->exact || s->frame == frame) return;
    // The circle in white, transparent around it: each quad takes its colour from its vertices.
    s->frame = frame;
    BeginTextureMode(s->target);
    ::ClearBackground(BLANK);
    ::DrawCircle(s->half, s->half, s->radius, WHITE);
    EndTextureMode();
    DrawIntoPicture();  // EndTextureMode went back to the window
}

const Stamp *ReadyStamp(float radius)
{
    const Stamp *s = Find(radius);
    return s != nullptr && s->exact ? s : nullptr;
}

const Stamp *MeasuredStamp(float radius)
{
    const Stamp *s = Find(radius);
    if (s == nullptr) s = Add(radius);
    return s != nullptr && s->exact ? s : nullptr;
}

namespace {

// The stamp's texels map one to one onto the pixels around the centre, over the box of the
// pixels its circle covers. The texture is stored bottom row first: its top row is at v = 1.
void StampQuad(const canvas::Item &circle, const Stamp &s)
{
    float x0 = circle.circle.x + (float)s.lit.x0, y0 = circle.circle.y + (float)s.lit.y0;
    float x1 = circle.circle.x + (float)s.lit.x1, y1 = circle.circle.y + (float)s.lit.y1;
    float size = (float)s.size;
    float u0 = (float)(s.half + s.lit.x0) / size, u1 = (float)(s.half + s.lit.x1) / size;
    float v0 = 1 - (float)(s.half + s.lit.y0) / size, v1 = 1 - (float)(s.half + s.lit.y1) / size;
    AddOwnQuad(x0, y0, x1, y1, u0, v0, u1, v1);
}

// A point's side: the lit box's longer side. Its square starts at the box's top left corner,
// so its edges lie on pixel edges, half a pixel from every pixel centre; where it reaches
// past the box it reads texels the circle leaves clear, or the clear border past the
// texture's edge.
int PointSide(const Stamp &s) { return std::max(s.lit.x1 - s.lit.x0, s.lit.y1 - s.lit.y0); }

}  // namespace

// A point covers the pixels whose centres lie inside its square, so the same pixels as the
// quad. Only where the square lies inside its scissor and the window: a point whose centre
// leaves the window may vanish whole, and llvmpipe (Mesa 22) lights a point's pixels past the
// scissor inside the 4 x 4 blocks the point reaches.
void StampDot(const canvas::Item &circle, const Stamp &s, Box within)
{
    int side = PointSide(s);
    float x0 = circle.circle.x + (float)s.lit.x0, y0 = circle.circle.y + (float)s.lit.y0;
    bool inside = x0 >= (float)within.x0 && y0 >= (float)within.y0 && x0 + (float)side <= (float)within.x1 &&
                  y0 + (float)side <= (float)within.y1;
    if (inside && (float)side <= OwnPointSideLimit())
        AddOwnPoint(x0 + 0.5f * (float)side, y0 + 0.5f * (float)side);
    else
        StampQuad(circle, s);
}

OwnSprite StampSprite(const Stamp &s)
{
    float size = (float)s.size, side = (float)PointSide(s);
    return {side, (float)(s.half + s.lit.x0) / size, 1 - (float)(s.half + s.lit.y0) / size, side / size, side / size};
}

void UnloadStamps()
{
    for (Stamp &s : stamps)
        if (s.target.id != 0) UnloadRenderTexture(s.target);
    stamps.clear();
}
