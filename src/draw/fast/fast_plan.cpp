// Working out, from a canvas list alone, which part of each item can still show.
// SPDX-License-Identifier: Zlib
#include "fast_plan.h"

#include <algorithm>
#include <cmath>

using canvas::Item;

// Pixel coordinates from floats, kept in a range where int conversion is defined.
static int Floor(float v) { return (int)std::floor(std::clamp(v, -1e7f, 1e7f)); }
static int Ceil(float v) { return (int)std::ceil(std::clamp(v, -1e7f, 1e7f)); }

static Box Around(float ax, float ay, float bx, float by)
{
    return {Floor(std::min(ax, bx)) - 2, Floor(std::min(ay, by)) - 2, Ceil(std::max(ax, bx)) + 2,
            Ceil(std::max(ay, by)) + 2};
}

static bool IsRectangle(const Item &i) { return i.kind == canvas::ItemRectangle || i.kind == canvas::ItemRectangleRec; }
static bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

Box Reach(const Item &i, Box window)
{
    switch (i.kind) {
    case canvas::ItemLine:
    case canvas::ItemLineV: return Around(i.line.x0, i.line.y0, i.line.x1, i.line.y1);
    case canvas::ItemCircleLines:
    case canvas::ItemCircle: {
        float r = std::max(std::fabs(i.circle.radius), 0.1f);  // raylib fills a circle of radius 0 or less with radius 0.1
        return Around(i.circle.x - r, i.circle.y - r, i.circle.x + r, i.circle.y + r);
    }
    case canvas::ItemRectangle:
    case canvas::ItemRectangleRec: {
        const auto &q = i.rectangle;
        return Around(q.x, q.y, q.x + q.width, q.y + q.height);
    }
    default: return window;
    }
}

// The pixels an opaque rectangle paints for certain: those whose centres lie strictly
// inside it. None for a rectangle without area (raylib draws nothing for those).
static Box Cover(const Item &i)
{
    const auto &r = i.rectangle;
    if (!IsRectangle(i) || i.color.a != 255 || !(r.width > 0) || !(r.height > 0)) return NoBox;
    return {Floor(r.x - 0.5f) + 1, Floor(r.y - 0.5f) + 1, Ceil(r.x + r.width - 0.5f), Ceil(r.y + r.height - 0.5f)};
}

// True when a rectangle item paints exactly the whole pixels of its cover.
static bool OnWholePixels(const Item &i)
{
    for (float v : {i.rectangle.x, i.rectangle.y, i.rectangle.width, i.rectangle.height})
        if (std::floor(v) != v || std::fabs(v) > 1e7f) return false;
    return true;
}

Box PaintedBox(const Item &i) { return OnWholePixels(i) ? Cover(i) : NoBox; }

static long Area(Box b) { return IsEmpty(b) ? 0 : (long)(b.x1 - b.x0) * (long)(b.y1 - b.y0); }

// Cuts from clip what cover takes of it, when the rest is still one box: cover must span
// clip across its whole width or its whole height and reach in from one side.
static bool Trim(Box *clip, Box cover)
{
    Box before = *clip;
    if (cover.x0 <= clip->x0 && cover.x1 >= clip->x1) {
        if (cover.y0 <= clip->y0 && cover.y1 > clip->y0) clip->y0 = std::min(cover.y1, clip->y1);
        else if (cover.y1 >= clip->y1 && cover.y0 < clip->y1) clip->y1 = std::max(cover.y0, clip->y0);
    } else if (cover.y0 <= clip->y0 && cover.y1 >= clip->y1) {
        if (cover.x0 <= clip->x0 && cover.x1 > clip->x0) clip->x0 = std::min(cover.x1, clip->x1);
        else if (cover.x1 >= clip->x1 && cover.x0 < clip->x1) clip->x1 = std::max(cover.x0, clip->x0);
    }
    return !SameBox(before, *clip);
}

// From the last item back: each item's clip and hole from the covers drawn after it.
static void ClipsAndHoles(const canvas::List &list, Box window, std::vector<ItemPlan> *plans)
{
    std::vector<Box> covers;
    Box clip = window;
    for (size_t n = list.items.size(); n-- > 0;) {
        const Item &i = list.items[n];
        ItemPlan &plan = (*plans)[n];
        plan.clip = clip;
        if (i.kind == canvas::ItemClear) {
            clip = NoBox;  // nothing before a clear shows
            continue;
        }
        Box cover = Intersect(Cover(i), window);
        if (IsEmpty(cover) || IsEmpty(clip)) continue;
        if (OnWholePixels(i))
            for (Box c : covers)
                if (Area(Intersect(c, cover)) > Area(plan.hole)) plan.hole = Intersect(c, cover);
        covers.push_back(cover);
        // Covers can take their share only once others have trimmed the box: go round until
        // nothing changes.
        bool trimmed = true;
        while (trimmed && !IsEmpty(clip)) {
            trimmed = false;
            for (Box c : covers) trimmed = Trim(&clip, c) || trimmed;
        }
    }
}

// From the first item on: culls what its clip leaves nothing of, and background rectangles
// over pixels that nothing has touched since the clear.
static void CullAndSkip(const canvas::List &list, Box window, std::vector<ItemPlan> *plans)
{
    Color background = BLANK;
    bool cleared = false;
    // Where pixels may have changed since the clear: one box for each run of items with the
    // same clip.
    struct Touched {
        Box clip, area;
    };
    std::vector<Touched> touched;
    for (size_t n = 0; n < list.items.size(); n++) {
        const Item &i = list.items[n];
        ItemPlan &plan = (*plans)[n];
        if (i.kind == canvas::ItemClear) {
            plan.drawn = true;
            background = i.color;
            cleared = true;
            touched.clear();
            continue;
        }
        Box reach = Intersect(Reach(i, window), plan.clip);
        plan.drawn = !IsEmpty(reach);
        if (!plan.drawn) continue;
        if (IsRectangle(i) && cleared && SameColor(i.color, background) && OnWholePixels(i)) {
            Box cover = Cover(i);
            bool untouched = true;
            for (const Touched &t : touched) untouched = untouched && !Overlap(t.area, cover);
            plan.drawn = !untouched;
            if (!plan.drawn) continue;
        }
        if (!touched.empty() && SameBox(touched.back().clip, plan.clip))
            touched.back().area = Union(touched.back().area, reach);
        else touched.push_back(Touched{plan.clip, reach});
    }
}

std::vector<ItemPlan> PlanList(const canvas::List &list, int width, int height)
{
    Box window = {0, 0, width, height};
    std::vector<ItemPlan> plans(list.items.size(), ItemPlan{NoBox, NoBox, false});
    ClipsAndHoles(list, window, &plans);
    CullAndSkip(list, window, &plans);
    return plans;
}
