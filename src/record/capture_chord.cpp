// The capture keys' chord.
// SPDX-License-Identifier: Zlib
#include "capture_chord.h"

#include "raylib.h"

CaptureChord ChordOf(CaptureKeyPress press)
{
    if (press.key != KEY_F12) return CaptureChord::None;
    return press.leftControl ? CaptureChord::Recording : CaptureChord::Screenshot;
}
