// The capture keys' chord: what each key press does, from the key and Left Control at it;
// and Left Control + F12, F12, F12 as quick fingers give them, however frames divide them.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include "capture_chord.h"
#include "input_feed.h"

namespace {

TEST(CaptureChord, EachPress)
{
    struct { const char *what; int key; bool leftControl; CaptureChord chord; } cases[] = {
        {"F12", KEY_F12, false, CaptureChord::Screenshot},
        {"Left Control + F12", KEY_F12, true, CaptureChord::Recording},
        {"F11", KEY_F11, false, CaptureChord::None},
        {"Left Control + F11", KEY_F11, true, CaptureChord::None},
        {"Left Control itself", KEY_LEFT_CONTROL, false, CaptureChord::None},
        {"Escape", KEY_ESCAPE, true, CaptureChord::None},
    };
    for (auto c : cases) EXPECT_EQ(ChordOf(CaptureKeyPress{c.key, c.leftControl}), c.chord) << c.what;
}

// The chords of a frame's presses, as the viewer hands them to the capture keys.
std::vector<CaptureChord> ChordsOfFrame()
{
    std::vector<CaptureChord> chords;
    const FrameInput &input = FrameInputEvents();
    for (int n = 0; n < input.count; n++) {
        const InputEvent &e = input.events[n];
        if (e.kind != InputKind::KeyDown) continue;
        CaptureChord chord = ChordOf(CaptureKeyPress{e.code, (e.modifiers & ModLeftControl) != 0});
        if (chord != CaptureChord::None) chords.push_back(chord);
    }
    return chords;
}

// Left Control + F12, then F12 and F12 (Shift, Right Control and Left Control let go around
// them as hands do): one recording toggled and two screenshots, whether all come in one frame
// or frames fall between any two of the events.
TEST(CaptureChord, QuickChordsWhateverTheFrames)
{
    struct { const char *what; std::vector<InputEvent> events; std::vector<CaptureChord> chords; } cases[] = {
        {"Left Control + F12, F12, F12",
         {KeyDown(KEY_LEFT_CONTROL), KeyDown(KEY_F12), KeyUp(KEY_F12), KeyUp(KEY_LEFT_CONTROL), KeyDown(KEY_F12),
          KeyUp(KEY_F12), KeyDown(KEY_F12), KeyUp(KEY_F12)},
         {CaptureChord::Recording, CaptureChord::Screenshot, CaptureChord::Screenshot}},
        {"F12, then Left Control + Shift + F12 twice",
         {KeyDown(KEY_F12), KeyUp(KEY_F12), KeyDown(KEY_LEFT_CONTROL), KeyDown(KEY_LEFT_SHIFT), KeyDown(KEY_F12),
          KeyUp(KEY_F12), KeyDown(KEY_F12), KeyUp(KEY_F12), KeyUp(KEY_LEFT_SHIFT), KeyUp(KEY_LEFT_CONTROL)},
         {CaptureChord::Screenshot, CaptureChord::Recording, CaptureChord::Recording}},
        {"Right Control + F12 is a screenshot",
         {KeyDown(KEY_RIGHT_CONTROL), KeyDown(KEY_F12), KeyUp(KEY_F12), KeyUp(KEY_RIGHT_CONTROL)},
         {CaptureChord::Screenshot}},
        {"F12 pressed before Left Control",
         {KeyDown(KEY_F12), KeyDown(KEY_LEFT_CONTROL), KeyUp(KEY_F12), KeyUp(KEY_LEFT_CONTROL)},
         {CaptureChord::Screenshot}},
    };
    for (const auto &c : cases) {
        int n = (int)c.events.size();
        // Split into up to three frames at every pair of places (a == b: two frames, both 0
        // or n: fewer).
        for (int a = 0; a <= n; a++)
            for (int b = a; b <= n; b++) {
                SCOPED_TRACE(std::string(c.what) + ", frames from " + std::to_string(a) + " and " + std::to_string(b));
                std::vector<CaptureChord> chords;
                for (auto [from, to] : {std::pair{0, a}, std::pair{a, b}, std::pair{b, n}}) {
                    GiveInput(std::vector<InputEvent>(c.events.begin() + from, c.events.begin() + to));
                    std::vector<CaptureChord> frame = ChordsOfFrame();
                    chords.insert(chords.end(), frame.begin(), frame.end());
                }
                EXPECT_EQ(chords, c.chords);
            }
    }
    GiveInput();
}

}  // namespace
