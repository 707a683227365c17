// The draw-or-rest decision: drawn when the picture changes, the window lost it, the marks
// change, or a capture takes the frame and no copy of the picture on screen is kept; a rest
// lasts until the first deadline, of the capture or of input held down.
// SPDX-License-Identifier: Zlib
#include "frame_decision.h"

FrameDecision DecideFrame(const FrameFacts &facts)
{
    FrameDecision d;
    d.forgetCopy = !facts.samePicture;
    bool copyOfThisPicture = facts.frameCopyKept && facts.samePicture;
    d.draw = !facts.samePicture || facts.windowLost || facts.marksChanged ||
             (facts.captureTakesFrame && !copyOfThisPicture);
    double deadline = std::fmin(facts.captureDeadline, facts.inputDeadline);
    d.restUntil = d.draw || facts.slidersMoved ? facts.now : deadline;
    return d;
}
