// What the fast renderer must draw of a canvas list, worked out from the list alone: opaque
// rectangles drawn later paint over whatever lies under them, and a rectangle in the
// background colour over untouched pixels changes nothing.
// SPDX-License-Identifier: Zlib
#pragma once

#include <vector>

#include "box.h"
#include "canvas.h"

// The pixels an item can change: its vertices' box grown by 2 pixels, for a line or a
// polygon lights none farther than that from them (the whole window for texts and clears).
Box Reach(const canvas::Item &i, Box window);

// For an opaque rectangle on whole pixels: the pixels it paints, exactly; otherwise NoBox.
Box PaintedBox(const canvas::Item &i);

struct ItemPlan {
    // The box of the window that the opaque rectangles drawn after the item leave uncovered
    // (or a box around that part, when it is not one box): a scissor for the item.
    Box clip;
    // For a rectangle on whole pixels: the largest part of it that one of them paints.
    Box hole;
    // False when nothing of the item can show, or it changes no pixel.
    bool drawn;
};

std::vector<ItemPlan> PlanList(const canvas::List &list, int width, int height);
