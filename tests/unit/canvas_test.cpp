// Telling two frames' lists apart, as the viewer does to leave out a frame that would equal
// the one on screen: the same settings give the same list; anything the picture shows
// differently gives another.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include "canvas.h"
#include "frame.h"
#include "input_feed.h"
#include "recorder.h"

namespace {

struct Setting {
    SliderValues values;
    int width = 1728, height = 972;
    Vector2 mouse = {-100, -100};
    bool buttonDown = false;
};

canvas::List ListOf(const Setting &s)
{
    rec.reset(s.width, s.height);
    rec.mouse = s.mouse;
    if (s.buttonDown) GiveInput({ButtonDown(s.mouse.x, s.mouse.y)});
    else GiveInput();
    SliderValues values = s.values;
    canvas::BeginList();
    DrawOndaluxFrame(&values);
    if (s.buttonDown) GiveInput({ButtonUp(s.mouse.x, s.mouse.y)});
    return canvas::EndList();
}

struct Case {
    const char *name;
    Setting other;
    bool same;
};

class SameDrawing : public testing::TestWithParam<Case> {};

TEST_P(SameDrawing, ListsDifferExactlyWhenThePictureDoes)
{
    const Setting base{{50, 75, 90}};
    canvas::List a = ListOf(base), b = ListOf(GetParam().other);
    EXPECT_EQ(canvas::SameDrawing(a, b), GetParam().same);
    EXPECT_EQ(canvas::SameDrawing(b, a), GetParam().same);
}

// The Lambda bar at 1728 x 972 spans x 71..1657 at y 827..862.
INSTANTIATE_TEST_SUITE_P(
    Canvas, SameDrawing,
    testing::Values(Case{"SameSettings", {{50, 75, 90}}, true},
                    Case{"ValueShownOtherwise", {{50.01f, 75, 90}}, false},  // the same scene, another text
                    Case{"SceneOtherwise", {{51, 75, 90}}, false},
                    Case{"WindowSize", {{50, 75, 90}, 1280, 720}, false},
                    Case{"MouseOverTheBar", {{50, 75, 90}, 1728, 972, {300, 844}}, false},
                    Case{"MouseAwayFromTheBars", {{50, 75, 90}, 1728, 972, {300, 300}}, true},
                    Case{"ButtonDownOnThePicture", {{50, 75, 90}, 1728, 972, {300, 300}, true}, true}),
    [](const testing::TestParamInfo<Case> &i) { return std::string(i.param.name); });

}  // namespace
