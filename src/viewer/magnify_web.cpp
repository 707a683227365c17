// A web page's canvas is never magnified (magnify.h): its picture is the canvas.
// SPDX-License-Identifier: Zlib
#include "magnify.h"

void BeginMagnifiedFrame() {}
void EndMagnifiedFrame() {}
void UnloadMagnifier() {}
