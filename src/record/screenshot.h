// F12's numbered screenshots (screenshot000.png, ...): the frame read back at once, encoded
// as PNG a slice per frame, and renamed from its temporary name when complete. Several can be
// under way; each keeps its own pixels.
// SPDX-License-Identifier: Zlib
#pragma once

// Starts a screenshot of this frame: reserves its file now, so numbers follow the presses.
void StartScreenshot();

// Reads back the frames of screenshots started in this frame, and encodes a slice of the
// oldest one under way; finishes it when it is complete.
void ContinueScreenshots();

// True while a screenshot started waits for its frame.
bool ScreenshotWaitsForFrame();

// True while any screenshot is not finished: the frames to come still encode it.
bool ScreenshotsUnderWay();

// Finishes every screenshot under way.
void FinishScreenshots();
