// The frame's decision to draw or rest, case by case: a frame is drawn only when it would show
// something else than the picture on screen, or a capture needs it read back.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cmath>

#include "frame_decision.h"

namespace {

struct DecisionCase {
    const char *name;
    FrameFacts facts;
    bool draw, forgetCopy;
    double restUntil;
};

void PrintTo(const DecisionCase &c, std::ostream *os) { *os << c.name; }

class Decision : public testing::TestWithParam<DecisionCase> {};

TEST_P(Decision, DrawsOnlyWhatDiffers)
{
    const DecisionCase &c = GetParam();
    FrameDecision d = DecideFrame(c.facts);
    EXPECT_EQ(d.draw, c.draw);
    EXPECT_EQ(d.forgetCopy, c.forgetCopy);
    EXPECT_EQ(d.restUntil, c.restUntil);
}

// The facts: same picture, window lost, capture takes the frame, copy kept, marks changed,
// now, the capture's next deadline, and in the last cases input's next deadline and the
// sliders moved.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decision,
    testing::Values(DecisionCase{"StillRestsUntilTheDeadline", {true, false, false, false, false, 10, 12.5}, false, false, 12.5},
                    DecisionCase{"NewPictureDraws", {false, false, false, true, false, 10, 99}, true, true, 10},
                    DecisionCase{"LostWindowDrawsTheSamePicture", {true, true, false, true, false, 10, 99}, true, false, 10},
                    DecisionCase{"MarksChangedDraw", {true, false, false, true, true, 10, 99}, true, false, 10},
                    DecisionCase{"CaptureOfAStillPictureTakesTheCopy", {true, false, true, true, false, 10, 99}, false, false, 99},
                    DecisionCase{"CaptureWithoutACopyDraws", {true, false, true, false, false, 10, 99}, true, false, 10},
                    DecisionCase{"CaptureOfANewPictureDraws", {false, false, true, true, false, 10, 99}, true, true, 10},
                    DecisionCase{"NothingDueRestsForGood", {true, false, false, false, false, 10, HUGE_VAL}, false, false, HUGE_VAL},
                    DecisionCase{"HeldKeyRepeatsBeforeTheCapture", {true, false, false, false, false, 10, 12.5, 10.5}, false, false, 10.5},
                    DecisionCase{"CaptureBeforeTheHeldKey", {true, false, false, false, false, 10, 12.5, 13}, false, false, 12.5},
                    DecisionCase{"SlidersMovedLookAgainAtOnce", {true, false, false, false, false, 10, 12.5, HUGE_VAL, true}, false, false, 10},
                    DecisionCase{"DrawnFrameHasNoRest", {false, false, false, false, false, 10, 12.5, 10.5, true}, true, true, 10}),
    [](const testing::TestParamInfo<DecisionCase> &i) { return std::string(i.param.name); });

}  // namespace
