// The lines the fast renderer draws on the CPU: one-pixel lines with OpenGL's rules for their
// ends, and the same pixels however a clip or a band of rows cuts them (the picture's two
// threads each draw a band). Whether they are llvmpipe's pixels is for the window tests,
// which compare them with the renderer itself.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "soft_lines.h"

namespace {

const int Width = 200, Height = 120;

// raylib's 2D projection of a window of that size.
LineView View()
{
    Matrix m = {};
    m.m0 = 2.0f / Width;
    m.m5 = -2.0f / Height;
    m.m10 = -2.0f;
    m.m12 = -1.0f;
    m.m13 = 1.0f;
    m.m14 = -1.0f;
    m.m15 = 1.0f;
    LineView view;
    EXPECT_TRUE(MakeLineView(m, Width, Height, &view));
    return view;
}

struct Line {
    float x0, y0, x1, y1;
};

std::vector<uint32_t> Draw(const Line &l, Box clip)
{
    std::vector<uint32_t> pixels((size_t)Width * Height, 0);
    SoftLine(View(), l.x0, l.y0, l.x1, l.y1, clip, TopFirst(pixels.data(), Width, Height), 1);
    return pixels;
}

std::vector<std::pair<int, int>> Lit(const std::vector<uint32_t> &pixels)
{
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < Height; y++)
        for (int x = 0; x < Width; x++)
            if (pixels[(size_t)y * Width + x] != 0) out.push_back({x, y});
    return out;
}

const Box Window = {0, 0, Width, Height};

// The pixels llvmpipe (Mesa 22) lights for these lines, read from it.
TEST(SoftLines, EndsAsLlvmpipeDrawsThem)
{
    struct Case {
        const char *name;
        Line line;
        std::vector<std::pair<int, int>> lit;
    };
    const Case cases[] = {
        {"across from centre to centre: the first pixel, not the last", {10.5f, 20.5f, 14.5f, 20.5f},
         {{10, 20}, {11, 20}, {12, 20}, {13, 20}}},
        {"the same backwards: both ends", {14.5f, 20.5f, 10.5f, 20.5f},
         {{10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}}},
        {"down from centre to centre", {30.5f, 40.5f, 30.5f, 43.5f}, {{30, 40}, {30, 41}, {30, 42}}},
        {"up: the last pixel, not the first", {30.5f, 43.5f, 30.5f, 40.5f}, {{30, 41}, {30, 42}, {30, 43}}},
        {"diagonal", {50.5f, 50.5f, 53.5f, 53.5f}, {{50, 50}, {51, 51}, {52, 52}}},
        {"no length", {60.5f, 60.5f, 60.5f, 60.5f}, {}},
    };
    for (const Case &c : cases) EXPECT_EQ(Lit(Draw(c.line, Window)), c.lit) << c.name;
}

// Clipped, a line lights what it lights unclipped inside the clip, and nothing else; two
// bands of rows together light what the whole window does.
TEST(SoftLines, ClipsCutWithoutChangingPixels)
{
    const Line lines[] = {
        {3.2f, 7.9f, 190.6f, 101.3f},   // shallow
        {12.7f, 115.4f, 31.1f, 2.6f},   // steep, upwards
        {-40.0f, 60.3f, 260.0f, 61.7f}, // past both sides of the window
        {100.1f, -300.0f, 101.9f, 500.0f},  // far past the top and bottom: the clipper's path
        {0.5f, 0.5f, 199.5f, 119.5f},   // corner to corner
        {150.25f, 30.75f, 20.75f, 90.25f},
    };
    const Box clips[] = {{0, 0, Width, 60}, {0, 60, Width, Height}, {40, 20, 90, 70}, {0, 0, 5, 5},
                         {120, 100, 200, 120}, {0, 59, Width, 61}};
    for (const Line &l : lines) {
        std::vector<uint32_t> whole = Draw(l, Window);
        for (Box clip : clips) {
            std::vector<uint32_t> expected(whole.size(), 0);
            for (int y = clip.y0; y < clip.y1; y++)
                for (int x = clip.x0; x < clip.x1; x++) expected[(size_t)y * Width + x] = whole[(size_t)y * Width + x];
            EXPECT_EQ(Lit(Draw(l, clip)), Lit(expected))
                << "line (" << l.x0 << ", " << l.y0 << ") to (" << l.x1 << ", " << l.y1 << "), clip {" << clip.x0
                << ", " << clip.y0 << ", " << clip.x1 << ", " << clip.y1 << "}";
        }
        EXPECT_FALSE(Lit(whole).empty());
    }
}

// The runs drawn row by row light exactly the pixels that the rule, tested pixel by pixel,
// lights: for lines of every kind, two hundred of each, and into a part of a picture held
// bottom row first, as the strips of a framebuffer's picture are.
TEST(SoftLines, RunsAreThePixelsOfTheRule)
{
    struct Family {
        const char *name;
        float reach;     // how far the far end may lie from the near one, each way
        bool onPixels;   // ends on whole and half pixels, along the axes
    };
    const Family families[] = {
        {"short", 3, false},           {"across the window", 250, false}, {"far past its edges", 2000, false},
        {"on whole and half pixels", 60, true}, {"within a pixel", 0.6f, false},
    };
    uint32_t seed = 7;
    auto next = [&seed](float range) {
        seed = seed * 1664525u + 1013904223u;
        return (float)(seed >> 8) / (float)(1u << 24) * range;
    };
    const Box held = {0, 30, Width, 90};  // rows 30 to 89, bottom first in memory
    std::vector<uint32_t> memory((size_t)Width * 60);
    Pixels part = {memory.data() + (size_t)59 * Width, -Width, held};
    for (const Family &f : families)
        for (int k = 0; k < 200; k++) {
            Line l = {next(Width), next(Height), 0, 0};
            l.x1 = l.x0 - f.reach / 2 + next(f.reach);
            l.y1 = l.y0 - f.reach / 2 + next(f.reach);
            if (f.onPixels) {
                l = {std::floor(l.x0) + 0.5f * (float)(k % 2), std::floor(l.y0), std::floor(l.x1), std::floor(l.y1)};
                if (k % 3 == 0) l.y1 = l.y0;
                if (k % 3 == 1) l.x1 = l.x0;
            }
            std::vector<uint32_t> whole = Draw(l, Window);
            std::fill(memory.begin(), memory.end(), 0);
            SoftLine(View(), l.x0, l.y0, l.x1, l.y1, Window, part, 1);
            // The rule is tested where a line can light a pixel: within 2 of its ends' box.
            Box near = Intersect(Window, Box{(int)std::min(l.x0, l.x1) - 2, (int)std::min(l.y0, l.y1) - 2,
                                             (int)std::max(l.x0, l.x1) + 3, (int)std::max(l.y0, l.y1) + 3});
            int wrong = 0;
            for (int y = 0; y < Height; y++)
                for (int x = 0; x < Width; x++) {
                    bool inside = x >= near.x0 && x < near.x1 && y >= near.y0 && y < near.y1;
                    bool rule = inside && SoftLineLights(View(), l.x0, l.y0, l.x1, l.y1, x, y);
                    bool inPart = y >= held.y0 && y < held.y1 && *PixelAt(part, x, y) != 0;
                    wrong += (whole[(size_t)y * Width + x] != 0) != rule;
                    wrong += inPart != (rule && y >= held.y0 && y < held.y1);
                }
            ASSERT_EQ(wrong, 0) << f.name << ": line (" << l.x0 << ", " << l.y0 << ") to (" << l.x1 << ", " << l.y1 << ")";
        }
}

TEST(SoftLines, OnlyAPlainTwoDimensionalView)
{
    Matrix turned = {};
    turned.m0 = turned.m5 = turned.m15 = 1.0f;
    turned.m4 = 0.5f;  // a shear: x depends on y
    LineView view;
    EXPECT_FALSE(MakeLineView(turned, Width, Height, &view));
}

}  // namespace
