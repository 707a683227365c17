// The frame's key presses, taken from raylib's queue.
// SPDX-License-Identifier: Zlib
#include "key_presses.h"

#include "raylib.h"

namespace {

KeyPresses presses = {{}, 0};

}  // namespace

void ReadKeyPresses()
{
    presses.count = 0;
    for (int key = GetKeyPressed(); key != 0; key = GetKeyPressed())
        if (presses.count < (int)(sizeof presses.keys / sizeof presses.keys[0])) presses.keys[presses.count++] = key;
}

const KeyPresses &FrameKeyPresses() { return presses; }
