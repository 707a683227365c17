// F12's numbered screenshots (screenshot000.png, ...): a press takes the frame drawn now, read
// back at the frame's end and handed to the capture writer, which saves it in the order of
// the presses. Several can wait; screenshots of one frame share its pixels.
// SPDX-License-Identifier: Zlib
#pragma once

// Starts a screenshot of this frame, or refuses it with a warning and a notice: the budget of
// screenshots waiting is full, or the window is smaller than its scale and holds no picture.
void StartScreenshot();

// True while a screenshot started waits for its frame.
bool ScreenshotWaitsForFrame();
