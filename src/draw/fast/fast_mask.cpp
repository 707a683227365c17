// The mask of a run of dots (see fast_mask.h).
#include "fast_mask.h"

#include <algorithm>
#include <cstring>

#include "fast_buffers.h"
#include "fast_stamps.h"
#include "raylib.h"

namespace {

Texture2D mask = {};                // the window's size: texel (x, y) is pixel (x, y)
std::vector<unsigned char> pixels;  // the box's rows, 255 where a dot lights the pixel

bool MaskFor(int width, int height)
{
    if (mask.id != 0 && mask.width == width && mask.height == height) return true;
    UnloadMask();
    Image blank = GenImageColor(width, height, BLANK);
    ImageFormat(&blank, PIXELFORMAT_UNCOMPRESSED_GRAYSCALE);
    mask = LoadTextureFromImage(blank);
    UnloadImage(blank);
    return mask.id != 0;
}

}  // namespace

Box PrepareMask(const canvas::List &list, const std::vector<size_t> &dots, const std::vector<ItemPlan> &plans,
                int width, int height)
{
    Box window = {0, 0, width, height}, box = NoBox;
    long dotArea = 0;
    for (size_t n : dots) {
        const canvas::Item &i = list.items[n];
        Box lit = ReadyStamp(i.circle.radius)->lit;
        Box b = Intersect(plans[n].clip, Box{(int)i.circle.x + lit.x0, (int)i.circle.y + lit.y0, (int)i.circle.x + lit.x1,
                                                      (int)i.circle.y + lit.y1});
        b = Intersect(b, window);
        if (IsEmpty(b)) continue;
        box = Union(box, b);
        dotArea += (long)(b.x1 - b.x0) * (b.y1 - b.y0);
    }
    long boxArea = IsEmpty(box) ? 0 : (long)(box.x1 - box.x0) * (box.y1 - box.y0);
    if (boxArea == 0 || boxArea > 2 * dotArea || !MaskFor(width, height)) return NoBox;
    int w = box.x1 - box.x0;
    pixels.assign((size_t)boxArea, 0);
    for (size_t n : dots) {
        const canvas::Item &i = list.items[n];
        Box clip = Intersect(Intersect(plans[n].clip, window), box);
        for (Box r : ReadyStamp(i.circle.radius)->rows) {
            Box run = Intersect(clip, Box{(int)i.circle.x + r.x0, (int)i.circle.y + r.y0, (int)i.circle.x + r.x1,
                                                  (int)i.circle.y + r.y1});
            if (IsEmpty(run)) continue;
            std::memset(&pixels[(size_t)(run.y0 - box.y0) * w + (size_t)(run.x0 - box.x0)], 255, (size_t)(run.x1 - run.x0));
        }
    }
    UpdateTextureRec(mask, Rectangle{(float)box.x0, (float)box.y0, (float)w, (float)(box.y1 - box.y0)}, pixels.data());
    return box;
}

// Texel rows go down the window as the pixel rows do (an uploaded texture's first row is at
// v = 0). Each pixel centre samples the texel of its own pixel: nearest filtering (raylib's
// default) at one texel per pixel, so the mask's 0 and 255 come through as they are.
void MaskQuad(Box box)
{
    float w = (float)mask.width, h = (float)mask.height;
    AddOwnQuad((float)box.x0, (float)box.y0, (float)box.x1, (float)box.y1, (float)box.x0 / w, (float)box.y0 / h,
               (float)box.x1 / w, (float)box.y1 / h);
}

unsigned int MaskTexture() { return mask.id; }

void UnloadMask()
{
    if (mask.id != 0) UnloadTexture(mask);
    mask = Texture2D{};
}
