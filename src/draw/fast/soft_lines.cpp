// One-pixel lines as llvmpipe (Mesa 22) draws them (see soft_lines.h; mirrored_rules.h, rule
// 6). The steps follow its vertex path and its line set-up: the vertex shader's product in
// single precision, clipping against the guard band for lines with a vertex outside the
// window, the viewport, the "diamond exit" adjustment of both ends, and the parallelogram of
// four edges on its grid of 1/256 pixel, filled by the bottom-left rule.
// SPDX-License-Identifier: Zlib
#include "soft_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const int SubPixelBits = 8;
const int SubPixels = 1 << SubPixelBits;

struct Vertex {
    float x, y;
};

// The snapping to the sub-pixel grid: half away from zero, after a single-precision addition.
int Snap(float a)
{
    float f = (float)SubPixels * a;
    return f >= 0.0f ? (int)(f + 0.5f) : (int)(f - 0.5f);
}

bool NotNegative(float x) { return x >= 0; }
float Fraction(float f) { return f - std::floor(f); }

// The four edges of a line's parallelogram: a pixel (x, y) is lit when c + dcdy * y - dcdx * x
// is above zero for each, and it lies inside the box.
struct Edge {
    int64_t c, dcdx, dcdy;
};
struct Parallelogram {
    Edge edge[4];
    Box box;
};

bool Lit(const Parallelogram &l, int x, int y)
{
    for (const Edge &e : l.edge)
        if (e.c + e.dcdy * y - e.dcdx * x <= 0) return false;
    return x >= l.box.x0 && x < l.box.x1 && y >= l.box.y0 && y < l.box.y1;
}

int64_t FloorDiv(int64_t n, int64_t d)  // d > 0
{
    int64_t q = n / d;
    return n % d != 0 && n < 0 ? q - 1 : q;
}

// A line's side followed from row to row: floor((n0 + step * y) / d) = q, with remainder r.
struct Bound {
    int64_t q, r;
};

Bound StartBound(const LineSide &s, int y)
{
    int64_t n = s.n0 + s.step * y;
    int64_t q = FloorDiv(n, s.d);
    return {q, n - q * s.d};
}

void NextRow(const LineSide &s, Bound *b)
{
    b->q += s.stepQuotient;
    b->r += s.stepRemainder;
    int64_t carry = b->r >= s.d;  // whole numbers, no branch: it goes either way row by row
    b->q += carry;
    b->r -= carry * s.d;
}

LineSide Side(int64_t n0, int64_t step, int64_t d)
{
    int64_t q = FloorDiv(step, d);
    return {n0, step, d, q, step - q * d};
}

// A side beyond any window: at column -2^40 or 2^40 on every row.
LineSide NoSide(bool upper) { return Side(upper ? (int64_t)1 << 40 : -((int64_t)1 << 40), 0, 1); }

// The vertices in window coordinates, rows counted from the top. The vertex stage maps a
// vertex inside the window with one fused multiply-add; a line with a vertex outside goes
// through the clipper, which cuts it at the guard band (twice the window each way) and maps
// its outside vertices with a separate multiply and add. False when nothing is drawn.
bool WindowVertices(const LineView &v, float x0, float y0, float x1, float y1, Vertex *a, Vertex *b)
{
    float clip[2][2] = {{v.m0 * x0 + v.m12, v.m5 * y0 + v.m13}, {v.m0 * x1 + v.m12, v.m5 * y1 + v.m13}};
    unsigned outside[2];
    Vertex w[2];
    for (int k = 0; k < 2; k++) {
        float x = clip[k][0], y = clip[k][1];
        outside[k] = (x > 1.0f ? 1u : 0u) | (x + 1.0f < 0.0f ? 2u : 0u) | (y > 1.0f ? 4u : 0u) | (y + 1.0f < 0.0f ? 8u : 0u);
        w[k] = {std::fma(x, v.sx, v.tx), std::fma(y, v.sy, v.ty)};
    }
    if (outside[0] & outside[1]) return false;
    if (unsigned planes = outside[0] | outside[1]) {
        const float band[4][2] = {{-0.5f, 0}, {0.5f, 0}, {0, -0.5f}, {0, 0.5f}};
        float t0 = 0, t1 = 0;
        for (int p = 0; p < 4; p++) {
            if (!(planes & (1u << p))) continue;
            float d0 = ((clip[0][0] * band[p][0] + clip[0][1] * band[p][1]) + 0.0f) + 1.0f;
            float d1 = ((clip[1][0] * band[p][0] + clip[1][1] * band[p][1]) + 0.0f) + 1.0f;
            if (d1 < 0.0f) t1 = std::max(t1, d1 / (d1 - d0));
            if (d0 < 0.0f) t0 = std::max(t0, d0 / (d0 - d1));
            if (t0 + t1 >= 1.0f) return false;
        }
        for (int k = 0; k < 2; k++) {
            if (!outside[k]) continue;
            float t = k == 0 ? t0 : t1;
            const float *from = clip[k], *to = clip[1 - k];
            float x = from[0] + t * (to[0] - from[0]), y = from[1] + t * (to[1] - from[1]);
            // w stays 1: the projection is affine.
            volatile float sx = x * v.sx, sy = y * v.sy;
            w[k] = {sx + v.tx, sy + v.ty};
        }
    }
    *a = w[0];
    *b = w[1];
    return true;
}

// The line's parallelogram, one pixel across its minor axis, its ends moved by the diamond
// exit rule. False for a line of no length.
bool SetUp(Vertex v1, Vertex v2, Parallelogram *l)
{
    float dx = v1.x - v2.x, dy = v1.y - v2.y;
    if (dx * dx + dy * dy == 0) return false;
    const float offset = 0.5f;  // pixel centres
    const int half = SubPixels / 2;
    float xOff = 0, yOff = 0, xOffEnd = 0, yOffEnd = 0;
    float x1diff = v1.x - std::floor(v1.x) - 0.5f, y1diff = v1.y - std::floor(v1.y) - 0.5f;
    float x2diff = v2.x - std::floor(v2.x) - 0.5f, y2diff = v2.y - std::floor(v2.y) - 0.5f;
    bool drawStart, drawEnd;
    int x[4], y[4];
    if (std::fabs(dx) >= std::fabs(dy)) {  // along x
        float dydx = dy / dx;
        if (y2diff == -0.5f && dy < 0) y2diff = 0.5f;
        if (std::fabs(x1diff) + std::fabs(y1diff) < 0.5f) drawStart = true;
        else if (NotNegative(x1diff) == NotNegative(-dx)) drawStart = false;
        else if (NotNegative(-y1diff) != NotNegative(dy)) drawStart = true;
        else {
            float at = Fraction(v1.y) + x1diff * dydx;
            drawStart = at < 1.0f && at > 0.0f;
        }
        if (std::fabs(x2diff) + std::fabs(y2diff) < 0.5f) drawEnd = false;
        else if (NotNegative(x2diff) != NotNegative(-dx)) drawEnd = false;
        else if (NotNegative(-y2diff) == NotNegative(dy)) drawEnd = true;
        else {
            float at = Fraction(v2.y) + x2diff * dydx;
            drawEnd = at < 1.0f && at > 0.0f;
        }
        bool drawsStart = NotNegative(-x1diff) != NotNegative(dx);
        bool drawsEnd = NotNegative(x2diff) == NotNegative(-dx) || x2diff == 0;
        if (dx < 0) {
            std::swap(v1, v2);
            if (drawsStart != drawStart) {
                xOffEnd = -x1diff - 0.5f;
                yOffEnd = xOffEnd * dydx;
            }
            if (drawsEnd != drawEnd) {
                xOff = -x2diff - 0.5f;
                yOff = xOff * dydx;
            }
        } else {
            if (drawsStart != drawStart) {
                xOff = -x1diff + 0.5f;
                yOff = xOff * dydx;
            }
            if (drawsEnd != drawEnd) {
                xOffEnd = -x2diff + 0.5f;
                yOffEnd = xOffEnd * dydx;
            }
        }
        x[0] = x[3] = Snap(v1.x + xOff - offset);
        x[1] = x[2] = Snap(v2.x + xOffEnd - offset);
        y[0] = Snap(v1.y + yOff - offset) - half;
        y[1] = Snap(v2.y + yOffEnd - offset) - half;
        y[2] = Snap(v2.y + yOffEnd - offset) + half;
        y[3] = Snap(v1.y + yOff - offset) + half;
    } else {
        float dxdy = dx / dy;
        if (x2diff == -0.5f && dx < 0) x2diff = 0.5f;
        if (std::fabs(x1diff) + std::fabs(y1diff) < 0.5f) drawStart = true;
        else if (NotNegative(-y1diff) == NotNegative(dy)) drawStart = false;
        else if (NotNegative(x1diff) != NotNegative(-dx)) drawStart = true;
        else {
            float at = Fraction(v1.x) + y1diff * dxdy;
            drawStart = at < 1.0f && at > 0.0f;
        }
        if (std::fabs(x2diff) + std::fabs(y2diff) < 0.5f) drawEnd = false;
        else if (NotNegative(-y2diff) != NotNegative(dy)) drawEnd = false;
        else if (NotNegative(x2diff) == NotNegative(-dx)) drawEnd = true;
        else {
            float at = Fraction(v2.x) + y2diff * dxdy;
            drawEnd = at < 1.0f && at >= 0.0f;
        }
        bool drawsStart = NotNegative(y1diff) == NotNegative(dy);
        bool drawsEnd = NotNegative(-y2diff) == NotNegative(dy) || y2diff == 0;
        if (dy > 0) {
            std::swap(v1, v2);
            if (drawsStart != drawStart) {
                yOffEnd = -y1diff + 0.5f;
                xOffEnd = yOffEnd * dxdy;
            }
            if (drawsEnd != drawEnd) {
                yOff = -y2diff + 0.5f;
                xOff = yOff * dxdy;
            }
        } else {
            if (drawsStart != drawStart) {
                yOff = -y1diff - 0.5f;
                xOff = yOff * dxdy;
            }
            if (drawsEnd != drawEnd) {
                yOffEnd = -y2diff - 0.5f;
                xOffEnd = yOffEnd * dxdy;
            }
        }
        x[0] = Snap(v1.x + xOff - offset) - half;
        x[1] = Snap(v2.x + xOffEnd - offset) - half;
        x[2] = Snap(v2.x + xOffEnd - offset) + half;
        x[3] = Snap(v1.x + xOff - offset) + half;
        y[0] = y[3] = Snap(v1.y + yOff - offset);
        y[1] = y[2] = Snap(v2.y + yOffEnd - offset);
    }
    // Bounding box: rounded up, rows one sub-pixel further for the bottom-left rule.
    const int up = SubPixels - 1;
    Box &box = l->box;
    box.x0 = (std::min({x[0], x[1], x[2], x[3]}) + up) >> SubPixelBits;
    box.x1 = (std::max({x[0], x[1], x[2], x[3]}) + up) >> SubPixelBits;
    box.y0 = (std::min({y[0], y[1], y[2], y[3]}) + up + 1) >> SubPixelBits;
    box.y1 = (std::max({y[0], y[1], y[2], y[3]}) + up + 1) >> SubPixelBits;
    for (int i = 0; i < 4; i++) {
        int j = (i + 1) & 3;
        int64_t dcdy = x[i] - x[j], dcdx = y[i] - y[j];
        int64_t c = dcdx * x[i] - dcdy * y[i];
        if (dcdx < 0 || (dcdx == 0 && dcdy < 0)) c++;  // left and bottom edges are inside
        l->edge[i] = {c, dcdx * SubPixels, dcdy * SubPixels};
    }
    return true;
}

}  // namespace

bool MakeLineView(Matrix m, int width, int height, LineView *view)
{
    bool flat = m.m4 == 0 && m.m8 == 0 && m.m1 == 0 && m.m9 == 0 && m.m3 == 0 && m.m7 == 0 && m.m11 == 0 && m.m15 == 1;
    if (!flat || width <= 0 || height <= 0) return false;
    float halfWidth = (float)width / 2, halfHeight = (float)height / 2;
    *view = {m.m0, m.m12, m.m5, m.m13, halfWidth, halfWidth, -halfHeight, (float)height - halfHeight};
    return true;
}

// The parallelogram's edges as the line's box and sides. The two edges across the line's
// ends run along a row or a column (SetUp), so they only narrow the box; the two along it,
// unless they too run along a row or column, bound the run on each row.
bool PrepareLine(const LineView &view, float x0, float y0, float x1, float y1, PreparedLine *line)
{
    Vertex a, b;
    Parallelogram p;
    if (!WindowVertices(view, x0, y0, x1, y1, &a, &b) || !SetUp(a, b, &p)) return false;
    Box box = p.box;
    int lowers = 0, uppers = 0;
    line->lower = NoSide(false);
    line->upper = NoSide(true);
    for (const Edge &e : p.edge) {
        if (e.dcdx == 0 && e.dcdy == 0) {
            if (e.c <= 0) return false;
        } else if (e.dcdx == 0) {  // c + dcdy * y > 0
            if (e.dcdy > 0) box.y0 = (int)std::max<int64_t>(box.y0, FloorDiv(-e.c, e.dcdy) + 1);
            else box.y1 = (int)std::min<int64_t>(box.y1, FloorDiv(e.c - 1, -e.dcdy) + 1);
        } else if (e.dcdy == 0) {  // c - dcdx * x > 0
            if (e.dcdx > 0) box.x1 = (int)std::min<int64_t>(box.x1, FloorDiv(e.c - 1, e.dcdx) + 1);
            else box.x0 = (int)std::max<int64_t>(box.x0, FloorDiv(-e.c, -e.dcdx) + 1);
        } else if (e.dcdx > 0 && uppers++ == 0) {  // x < (c + dcdy * y) / dcdx
            line->upper = Side(e.c - 1, e.dcdy, e.dcdx);
        } else if (e.dcdx < 0 && lowers++ == 0) {  // x > (c + dcdy * y) / dcdx
            line->lower = Side(-e.c, -e.dcdy, -e.dcdx);
        } else {
            return false;  // not a line's parallelogram: SetUp makes none such
        }
    }
    line->box = box;
    return !IsEmpty(box);
}

void DrawPreparedLine(const PreparedLine &line, Box clip, Pixels to, uint32_t color)
{
    Box area = Intersect(Intersect(clip, to.held), line.box);
    if (IsEmpty(area)) return;
    const LineSide lowerSide = line.lower, upperSide = line.upper;
    Bound lower = StartBound(lowerSide, area.y0), upper = StartBound(upperSide, area.y0);
    for (int y = area.y0; y < area.y1; y++) {
        int64_t from = std::max<int64_t>(area.x0, lower.q + 1), end = std::min<int64_t>(area.x1, upper.q + 1);
        if (from < end) FillRun(PixelAt(to, (int)from, y), end - from, color);
        NextRow(lowerSide, &lower);
        NextRow(upperSide, &upper);
    }
}

void SoftLine(const LineView &view, float x0, float y0, float x1, float y1, Box clip, Pixels to, uint32_t color)
{
    PreparedLine line;
    if (PrepareLine(view, x0, y0, x1, y1, &line)) DrawPreparedLine(line, clip, to, color);
}

bool SoftLineLights(const LineView &view, float x0, float y0, float x1, float y1, int x, int y)
{
    Vertex a, b;
    Parallelogram p;
    return WindowVertices(view, x0, y0, x1, y1, &a, &b) && SetUp(a, b, &p) && Lit(p, x, y);
}
