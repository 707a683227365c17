// The sizes the CPU lines are checked at (size_verdicts.h).
// SPDX-License-Identifier: Zlib
#include "size_verdicts.h"

#include <bit>

namespace {

// Sizes from 512 to 1023 give 10 and 1024 gives 11; 0 gives 0.
int SizeClass(int n) { return (int)std::bit_width((unsigned)n); }

SizeVerdict *Find(std::vector<SizeVerdict> *verdicts, int width, int height)
{
    for (SizeVerdict &v : *verdicts)
        if (v.width == width && v.height == height) return &v;
    return nullptr;
}

}  // namespace

bool KnownVerdict(SizeVerdicts *v, int width, int height, bool *check)
{
    // Compared before the fields below are overwritten, or every size would seem repeated.
    bool again = width == v->lastWidth && height == v->lastHeight;
    v->lastWidth = width;
    v->lastHeight = height;
    *check = false;
    // A size's own result goes before its class's, so a checked size keeps its verdict when the
    // class is spoiled.
    if (const SizeVerdict *size = Find(&v->sizes, width, height)) return size->same;
    const SizeVerdict *sizeClass = Find(&v->classes, SizeClass(width), SizeClass(height));
    if (sizeClass != nullptr && !again) return sizeClass->same;
    *check = true;
    return false;
}

void Checked(SizeVerdicts *v, int width, int height, bool same)
{
    v->sizes.push_back({width, height, same});
    SizeVerdict *sizeClass = Find(&v->classes, SizeClass(width), SizeClass(height));
    // A class can only turn from true to false: if 800x600 passes and 900x600 fails, 1000x600 in
    // passing gets false.
    if (sizeClass == nullptr) v->classes.push_back({SizeClass(width), SizeClass(height), same});
    else if (!same) sizeClass->same = false;
}
