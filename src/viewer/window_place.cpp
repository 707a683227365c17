// The window's size and place on the work area (window_place.h).
// SPDX-License-Identifier: Zlib
#include "window_place.h"

#include <algorithm>
#include <cstdint>

#include "messages.h"

Extent Room(Area workArea, FrameExtents frame)
{
    // A frame thicker than the work area would leave zero or less; the floor of 1 keeps FitInto's
    // results positive.
    return {std::max(1, workArea.width - frame.left - frame.right), std::max(1, workArea.height - frame.top - frame.bottom)};
}

Extent FitInto(Extent size, Extent room)
{
    if (size.width <= room.width && size.height <= room.height) return size;
    // The narrower of the two ratios room / size decides, compared without rounding.
    int64_t width = size.width, height = size.height;
    // Cross-multiplied in 64 bits: 800x600 into 500x450 compares 300000 with 360000, so the width
    // decides and the result is 500x375.
    if ((int64_t)room.width * height <= (int64_t)room.height * width)
        return {room.width, std::max(1, (int)(room.width * height / width))};
    // Here the height decides: 800x600 into 1000x300 gives 400x300.
    return {std::max(1, (int)(room.height * width / height)), room.height};
}

WindowPlan PlanWindow(Extent size, bool resizable, Area workArea, FrameExtents frame)
{
    WindowPlan plan = {FitInto(size, Room(workArea, frame)), 0, 0, false, ""};
    // FitInto returns a fitting size unchanged, so any difference means it was reduced.
    if (plan.size.width != size.width || plan.size.height != size.height) {
        // FitInFrame reads this flag to scale the picture and the mouse coordinates alike.
        plan.shrunk = !resizable;
        plan.line = Formatted(resizable ? Translated("%ix%i does not fit the screen's work area of %ix%i: made %ix%i")
                                        : Translated("%ix%i does not fit the screen's work area of %ix%i: shown scaled "
                                                     "down to %ix%i (ondalux fits itself to the screen)"),
                              size.width, size.height, workArea.width, workArea.height, plan.size.width,
                              plan.size.height);
    }
    int outerWidth = plan.size.width + frame.left + frame.right, outerHeight = plan.size.height + frame.top + frame.bottom;
    // Centred with the frame counted in; when the outer size exceeds the work area, the 0 keeps
    // the left and top edges on it.
    plan.x = workArea.x + std::max(0, (workArea.width - outerWidth) / 2);
    plan.y = workArea.y + std::max(0, (workArea.height - outerHeight) / 2);
    return plan;
}
