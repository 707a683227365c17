// The sliders from the keyboard in both real programs: a table of keys with the value each
// gives, read from the held slider's knob (the only knob in the focused colour); the hold's
// order and wrap; the mouse ending the hold; and the same picture as the mouse's at a value.
// SPDX-License-Identifier: Zlib
#include "program_fixture.h"  // first: gtest before the X headers, whose None is a macro

#include <X11/keysym.h>

#include <cmath>
#include <vector>

namespace {

// One key press and what it gives: the slider that holds the keyboard then (-1: none) and
// the value that slider's knob shows.
struct KeyStep {
    const char *what;
    unsigned long keysym;
    bool shift;
    int held;
    float value;
};

// The rows above the band, where the scene is.
inline std::vector<uint8_t> SceneRows(const Picture &p, int bandTop)
{
    return std::vector<uint8_t>(p.rgb.begin(), p.rgb.begin() + (size_t)bandTop * p.width * 3);
}

// From the start values 50, 75 and 90: each key, the slider holding after it and its value.
inline const std::vector<KeyStep> KeyTable = {
    {"Tab takes Lambda", XK_Tab, false, 0, 50},
    {"Right", XK_Right, false, 0, 51},
    {"Left", XK_Left, false, 0, 50},
    {"Up", XK_Up, false, 0, 51},
    {"Down", XK_Down, false, 0, 50},
    {"Page Up: a tenth of 75", XK_Page_Up, false, 0, 57.5f},
    {"Page Down", XK_Page_Down, false, 0, 50},
    {"End", XK_End, false, 0, 85},
    {"Right at the end", XK_Right, false, 0, 85},
    {"Home", XK_Home, false, 0, 10},
    {"Left at the start", XK_Left, false, 0, 10},
    {"Tab to D", XK_Tab, false, 1, 75},
    {"Page Down: a tenth of 150", XK_Page_Down, false, 1, 60},
    {"Tab to Winkel", XK_Tab, false, 2, 90},
    {"Page Up: a tenth of 180", XK_Page_Up, false, 2, 108},
    {"Tab goes round to Lambda", XK_Tab, false, 0, 10},
    {"Shift+Tab goes round to Winkel", XK_Tab, true, 2, 108},
    {"Shift+Tab to D", XK_Tab, true, 1, 60},
};

// A program, its bars and where its band starts.
struct KeyedProgram {
    const char *name;
    const char *path;
    std::vector<SliderBar> bars;
    int bandTop;
};

void PrintTo(const KeyedProgram &p, std::ostream *os) { *os << p.name; }

class SliderKeys : public ProgramTest, public testing::WithParamInterface<KeyedProgram> {
protected:
    std::vector<SliderBar> bars = GetParam().bars;
    int bandTop = GetParam().bandTop;

    void SetUp() override { Launch(GetParam().path); }

    // The key table and a held key's repeats, then the mouse moved into the band ending the
    // hold; then Escape still ends the program.
    void CheckKeysThenTheMouse()
    {
        CheckKeyTable(bars, KeyTable);
        // Right held for a second on D (at 60): it repeats, to about 60 + 1 + 15.
        TapKey(display.x, XK_Right, 1000);
        Settle();
        int knob = FocusedKnobLeft(Shot(), bars[1]);
        EXPECT_GT(knob, KnobLeft(bars[1], 66)) << "Right held did not repeat";
        EXPECT_LT(knob, KnobLeft(bars[1], 90));
        MoveMouse(display.x, window, 600, bars[0].y - 5);  // into the band, over no bar
        Settle();
        Picture p = Shot();
        for (const SliderBar &b : bars) EXPECT_EQ(FocusedKnobLeft(p, b), -1) << b.name;
        ExpectEscapeEndsCleanly();
    }

    // Presses each key in turn with the pointer resting above the band (keys go to the window
    // under it), and checks after each which slider holds and where its knob is.
    void CheckKeyTable(const std::vector<SliderBar> &bars, const std::vector<KeyStep> &steps)
    {
        MoveMouse(display.x, window, 10, 10);
        SleepMs(50);
        for (const KeyStep &s : steps) {
            SCOPED_TRACE(s.what);
            TapKey(display.x, s.keysym, 60, s.shift ? XK_Shift_L : 0);
            Settle();
            Picture p = Shot();
            for (int i = 0; i < (int)bars.size(); i++) {
                int knob = FocusedKnobLeft(p, bars[i]);
                if (i != s.held) EXPECT_EQ(knob, -1) << bars[i].name << " drawn focused";
                else EXPECT_EQ(knob, KnobLeft(bars[i], s.value)) << bars[i].name << " at " << s.value;
            }
        }
    }

    // End by the keys on bar gives the very picture, band and all, of a drag past the bar's
    // end with the pointer left hovering over the bar; a value between whole numbers, reached
    // by keys, gives the scene of the mouse at the same whole value.
    void CheckSameAsTheMouse(const SliderBar &bar, int tabs)
    {
        MoveMouse(display.x, window, 10, 10);
        SleepMs(50);
        for (int i = 0; i < tabs; i++) {
            TapKey(display.x, XK_Tab, 60);
            SleepMs(60);  // a frame sees the key up before it is pressed again
        }
        TapKey(display.x, XK_End, 60);
        Settle();
        Picture keyed = Shot();
        TapKey(display.x, XK_Home, 60);
        TapKey(display.x, XK_Page_Up, 60);  // a tenth of the range above the start
        Settle();
        Picture keyedTenth = Shot();

        int row = bar.y + bar.height / 2;
        Drag(display.x, window, KnobLeft(bar, bar.min + (bar.max - bar.min) / 10) + 8, row, 1727, row);
        MoveMouse(display.x, window, bar.x + 4, row);  // hovering, left of the knob
        Settle();
        Picture dragged = Shot();
        EXPECT_TRUE(keyed.rgb == dragged.rgb) << bar.name << ": End differs from a drag to the end";

        // The mouse's value whose whole part is the keyed one: the knob's travel, 16 pixels
        // narrower than the bar, maps onto the range.
        float tenth = bar.min + (bar.max - bar.min) / 10;
        float at = std::floor(tenth) + 0.5f;
        int x = bar.x + 8 + (int)std::lround((at - bar.min) / (bar.max - bar.min) * (float)(bar.width - 16));
        Drag(display.x, window, bar.x + bar.width - 9, row, x, row);
        MoveMouse(display.x, window, 10, 10);
        Settle();
        EXPECT_TRUE(SceneRows(keyedTenth, bandTop) == SceneRows(Shot(), bandTop))
            << bar.name << ": Page Up from the start differs from the mouse at " << at;
    }
};

TEST_P(SliderKeys, EachKeyGivesItsValue) { CheckKeysThenTheMouse(); }

TEST_P(SliderKeys, KeysGiveTheMousesPicture)
{
    CheckSameAsTheMouse(bars[0], 1);
    CheckSameAsTheMouse(bars[2], 3);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, SliderKeys,
    testing::Values(KeyedProgram{"ondalux", ONDALUX_PATH,
                                 {{"Lambda", 71, 827, 1586, 35, 10, 85}, {"D", 71, 879, 1586, 35, 0, 150},
                                  {"Winkel", 71, 931, 1586, 35, 0, 180}},
                                 756},
                    KeyedProgram{"ondaluxFixed", ONDALUX_FIXED_PATH,
                                 {{"Lambda", 48, 889, 1642, 19, 10, 85}, {"D", 48, 917, 1642, 19, 0, 150},
                                  {"Winkel", 48, 945, 1642, 19, 0, 180}},
                                 851}),
    [](const testing::TestParamInfo<KeyedProgram> &i) { return std::string(i.param.name); });

}  // namespace
