// Makes the project's scalable icon from the picture's own geometry: draws the default
// scene of the 1728 x 972 window into a list (the drawing layer's, canvas.h) and writes the
// items that touch the icon's square as SVG, in the order they were drawn, with the PNG
// icons' grey frame. Lines get a stroke thicker than a pixel, so that they stay visible
// when the icon is shown small. Needs no window.
//   ondalux-icon-svg <left> <top> <side> <out.svg>
// SPDX-License-Identifier: Zlib
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "canvas.h"
#include "scene.h"

namespace {

const float stroke = 2.0f;  // in picture pixels; the square is 300 of them at the usual crop

struct Square {
    float left, top, side;
};

// Whether the box [x0, x1] x [y0, y1] reaches into the square.
bool Touches(const Square &s, float x0, float y0, float x1, float y1)
{
    return x1 >= s.left && x0 <= s.left + s.side && y1 >= s.top && y0 <= s.top + s.side;
}

void Colour(std::FILE *out, const char *attribute, Color c)
{
    std::fprintf(out, " %s=\"#%02x%02x%02x\"", attribute, c.r, c.g, c.b);
    if (c.a != 255) std::fprintf(out, " %s-opacity=\"%.3f\"", attribute, c.a / 255.0);
}

// One item as an SVG element in the picture's coordinates, or nothing when it misses the square.
void WriteItem(std::FILE *out, const Square &s, const canvas::Item &i)
{
    using namespace canvas;
    switch (i.kind) {
    case ItemLine:
    case ItemLineV:
        if (!Touches(s, std::min(i.a, i.c), std::min(i.b, i.d), std::max(i.a, i.c), std::max(i.b, i.d))) return;
        std::fprintf(out, "  <line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\"", i.a, i.b, i.c, i.d);
        Colour(out, "stroke", i.color);
        std::fprintf(out, " stroke-width=\"%g\"/>\n", stroke);
        return;
    case ItemCircleLines:
    case ItemCircle:
        if (!Touches(s, i.a - i.c, i.b - i.c, i.a + i.c, i.b + i.c)) return;
        std::fprintf(out, "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\"", i.a, i.b, i.c);
        if (i.kind == ItemCircle) Colour(out, "fill", i.color);
        else {
            std::fprintf(out, " fill=\"none\"");
            Colour(out, "stroke", i.color);
            std::fprintf(out, " stroke-width=\"%g\"", stroke);
        }
        std::fprintf(out, "/>\n");
        return;
    case ItemRectangle:
    case ItemRectangleRec:
        if (!Touches(s, i.a, i.b, i.a + i.c, i.b + i.d)) return;
        std::fprintf(out, "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\"", i.a, i.b, i.c, i.d);
        Colour(out, "fill", i.color);
        std::fprintf(out, "/>\n");
        return;
    case ItemClear:
        std::fprintf(out, "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\"", s.left, s.top, s.side, s.side);
        Colour(out, "fill", i.color);
        std::fprintf(out, "/>\n");
        return;
    default:
        return;  // the scene draws no text
    }
}

// The scene as the resizable program draws it at start, without the control band.
const canvas::List &DefaultScene(int width, int height)
{
    canvas::BeginList();
    canvas::ClearBackground(RAYWHITE);
    DrawWavesFromSlits(width, height, &state);
    DrawInterferencePoints(width, height, RED);
    canvas::DrawRectangleRec(Rectangle{0, 0, (float)(width / 3), (float)height}, RAYWHITE);
    DrawSinAndWall(width, height, &state);
    return canvas::EndList();
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: ondalux-icon-svg <left> <top> <side> <out.svg>\n");
        return 2;
    }
    Square s = {(float)std::atof(argv[1]), (float)std::atof(argv[2]), (float)std::atof(argv[3])};
    std::FILE *out = std::fopen(argv[4], "w");
    if (out == nullptr || s.side <= 0) return 1;
    std::fprintf(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    std::fprintf(out, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"%g %g %g %g\">\n",
                 s.left, s.top, s.side, s.side);
    std::fprintf(out, " <clipPath id=\"square\"><rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\"/></clipPath>\n",
                 s.left, s.top, s.side, s.side);
    std::fprintf(out, " <g clip-path=\"url(#square)\">\n");
    for (const canvas::Item &i : DefaultScene(1728, 972).items) WriteItem(out, s, i);
    float inset = stroke / 2;  // the frame's stroke inside the square, like the PNGs' one-pixel frame
    std::fprintf(out, "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"none\"", s.left + inset, s.top + inset,
                 s.side - stroke, s.side - stroke);
    Colour(out, "stroke", GRAY);
    std::fprintf(out, " stroke-width=\"%g\"/>\n </g>\n</svg>\n", stroke);
    bool ok = std::fclose(out) == 0;
    if (ok) std::printf("icon: %s\n", argv[4]);
    return ok ? 0 : 1;
}
