// A run of dots of one colour drawn as one quad: the pixels of all their stamps, each inside
// its scissor, gathered into one mask texture each frame. Dots by the thousand overlap and
// are small; llvmpipe fills one large quad for much less than as many small ones.
#pragma once

#include <vector>

#include "canvas.h"
#include "fast_plan.h"

// Makes the mask of these dots (all stamped, one colour, drawn one after the other) and
// uploads it. Gives the box of the window it covers, or an empty box when one quad would
// cost more than the dots' own.
Box PrepareMask(const canvas::List &list, const std::vector<size_t> &dots, const std::vector<ItemPlan> &plans,
                int width, int height);

// The mask as one quad over its box, added to the own vertex buffers; and its texture.
void MaskQuad(Box box);
unsigned int MaskTexture();

void UnloadMask();
