// The keys pressed since the frame before, in the order pressed, read once a frame from
// raylib's queue and handed to everything that takes keys (the sliders, the capture keys):
// a press released again within the same frame still counts, as fast fingers, sticky keys
// and remote desktops send them.
// SPDX-License-Identifier: Zlib
#pragma once

struct KeyPresses {
    int keys[32];  // raylib queues at most 16 a frame
    int count;
};

// Takes this frame's presses from raylib's queue; call once a frame, before they are read.
void ReadKeyPresses();

// The presses ReadKeyPresses took.
const KeyPresses &FrameKeyPresses();
