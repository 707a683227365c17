// The capture keys' chord: what one key press does to the captures, from the key and whether
// Left Control was down when it went down. F12 takes a screenshot; with Left Control down
// (with Shift too or not: Left Control + Shift + F12 is the chord where a desktop takes the
// first) it starts or stops the GIF recording. Right Control is no part of it, and every
// other key does nothing.
// SPDX-License-Identifier: Zlib
#pragma once

struct CaptureKeyPress {
    int key;  // raylib's KEY_*
    bool leftControl;
};

enum class CaptureChord { None, Screenshot, Recording };

CaptureChord ChordOf(CaptureKeyPress press);
