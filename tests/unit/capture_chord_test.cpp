// The capture keys' chord: what each key press does, from the key and Left Control at it.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include "capture_chord.h"
#include "raylib.h"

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

}  // namespace
