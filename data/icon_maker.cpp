// Makes the project's icon from a screenshot of the program: crops a square of the picture
// and scales it down to each size by area averaging (16 px and smaller: drawn for the size). Lines one pixel wide would fade away
// at small sizes, so the share of ink (whatever is not background) in each output pixel is
// raised by the square root of the scale factor; the ink keeps its own colour. Needs no
// window; raylib only reads and writes the PNGs.
//   ondalux-icon-maker <screenshot.png> <left> <top> <side> <out-dir> <size>...
// writes <out-dir>/<size>x<size>/apps/ondalux.png for each size.
// SPDX-License-Identifier: Zlib
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "raylib.h"

namespace {

// How much of source pixel i lies in the output pixel spanning [from, to) source pixels.
double Overlap(int i, double from, double to) { return std::max(0.0, std::min(to, i + 1.0) - std::max(from, (double)i)); }

// One output pixel: the mean colour of the ink in it, and the share of its area that is ink.
struct Sample {
    double ink[3];
    double share;
};

// The square [left, left + side) x [top, top + side) of an RGBA picture, averaged down to size.
std::vector<Sample> AreaAverage(const Image &src, int left, int top, int side, int size, const unsigned char *bg)
{
    const unsigned char *px = static_cast<const unsigned char *>(src.data);
    double step = (double)side / size;
    std::vector<Sample> out((size_t)size * size);
    for (int oy = 0; oy < size; oy++)
        for (int ox = 0; ox < size; ox++) {
            double x0 = left + ox * step, y0 = top + oy * step, sum[3] = {0, 0, 0}, ink = 0, all = 0;
            for (int y = (int)y0; y < (int)std::ceil(y0 + step); y++)
                for (int x = (int)x0; x < (int)std::ceil(x0 + step); x++) {
                    double w = Overlap(x, x0, x0 + step) * Overlap(y, y0, y0 + step);
                    const unsigned char *p = px + ((size_t)y * src.width + x) * 4;
                    all += w;
                    if (p[0] == bg[0] && p[1] == bg[1] && p[2] == bg[2]) continue;
                    for (int c = 0; c < 3; c++) sum[c] += w * p[c];
                    ink += w;
                }
            Sample &s = out[(size_t)oy * size + ox];
            for (int c = 0; c < 3; c++) s.ink[c] = ink > 0 ? sum[c] / ink : bg[c];
            s.share = ink / all;
        }
    return out;
}

// The smallest icons, drawn pixel by pixel for their size rather than scaled down (which
// leaves a smudge): the wall with its slits at the left, three crests spreading from them,
// and red dots where crests meet, on the middle line and on two slanting lines.
Image DrawSmallIcon(int size)
{
    const Color crest = {110, 110, 110, 255};
    const double centreX = 1.5, centreY = size / 2.0, radii[3] = {size * 0.28, size * 0.53, size * 0.78};
    Image icon = GenImageColor(size, size, RAYWHITE);
    for (int y = 1; y < size - 1; y++)
        for (int x = 2; x < size - 1; x++)
            for (double radius : radii)
                if (std::fabs(std::hypot(x + 0.5 - centreX, y + 0.5 - centreY) - radius) < 0.5) ImageDrawPixel(&icon, x, y, crest);
    int slitA = (int)(size * 0.38), slitB = size - 1 - slitA;
    for (int y = 1; y < size - 1; y++)
        if (y != slitA && y != slitB) ImageDrawPixel(&icon, 1, y, BLACK);
    // Dots of 2 x 2 pixels on the crests: all three on the middle line, the middle one slanting
    // up and down at 40 degrees.
    auto dot = [&](double radius, double degrees) {
        double a = degrees * PI / 180;
        int x = (int)std::lround(centreX + radius * std::cos(a)), y = (int)std::lround(centreY + radius * std::sin(a));
        ImageDrawRectangle(&icon, x - 1, y - 1, 2, 2, RED);
    };
    for (double radius : radii) dot(radius, 0);
    dot(radii[1], -40);
    dot(radii[1], 40);
    ImageDrawRectangleLines(&icon, Rectangle{0, 0, (float)size, (float)size}, 1, GRAY);
    return icon;
}

// The icon at one size, with a one-pixel grey frame.
Image MakeIcon(const Image &src, int left, int top, int side, int size)
{
    if (size <= 16) return DrawSmallIcon(size);
    const unsigned char bg[3] = {RAYWHITE.r, RAYWHITE.g, RAYWHITE.b};  // the picture's background
    std::vector<Sample> samples = AreaAverage(src, left, top, side, size, bg);
    double gain = std::clamp(std::sqrt((double)side / size), 1.0, 3.0);
    Image icon = GenImageColor(size, size, BLANK);
    unsigned char *out = static_cast<unsigned char *>(icon.data);
    for (int i = 0; i < size * size; i++) {
        double share = std::min(1.0, samples[(size_t)i].share * gain);
        for (int c = 0; c < 3; c++)
            out[i * 4 + c] = (unsigned char)std::lround(bg[c] + (samples[(size_t)i].ink[c] - bg[c]) * share);
        out[i * 4 + 3] = 255;
    }
    ImageDrawRectangleLines(&icon, Rectangle{0, 0, (float)size, (float)size}, 1, GRAY);
    return icon;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 7) {
        std::fprintf(stderr, "usage: ondalux-icon-maker <screenshot.png> <left> <top> <side> <out-dir> <size>...\n");
        return 2;
    }
    SetTraceLogLevel(LOG_WARNING);
    Image shot = LoadImage(argv[1]);
    if (shot.data == nullptr) return 1;
    ImageFormat(&shot, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    int left = std::atoi(argv[2]), top = std::atoi(argv[3]), side = std::atoi(argv[4]);
    if (left < 0 || top < 0 || side <= 0 || left + side > shot.width || top + side > shot.height) {
        std::fprintf(stderr, "ondalux-icon-maker: the square lies outside the %dx%d screenshot\n", shot.width, shot.height);
        return 1;
    }
    for (int i = 6; i < argc; i++) {
        int size = std::atoi(argv[i]);
        if (size <= 0) return 2;
        std::string dir = std::string(argv[5]) + "/" + std::to_string(size) + "x" + std::to_string(size);
        mkdir(dir.c_str(), 0755);
        mkdir((dir + "/apps").c_str(), 0755);
        Image icon = MakeIcon(shot, left, top, side, size);
        bool ok = ExportImage(icon, (dir + "/apps/ondalux.png").c_str());
        UnloadImage(icon);
        if (!ok) return 1;
        std::printf("icon: %s/apps/ondalux.png\n", dir.c_str());
    }
    UnloadImage(shot);
    return 0;
}
