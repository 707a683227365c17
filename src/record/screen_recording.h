// Left Control + F12's numbered animated GIF of the window (screenrec000.gif, ...) in the
// folder current at start. raylib 5 does this in its own end of frame; for raylib 6 and
// later, which dropped it, the programs do the same (src/draw/fast/mirrored_rules.h lists this
// with the other rules read from raylib's source). The frames' side: which frames go into the
// file and when they were on screen; the capture writer encodes and writes them.
// SPDX-License-Identifier: Zlib
#pragma once

#include "capture_writer.h"

// True when this build records the GIF itself (raylib 6 or later).
bool OwnsGifRecording();

// The start takes the frame drawn now; the file is written as NAME.part until it is
// finished. A window smaller than its scale holds no picture: the start is refused with a
// warning.
void StartScreenRecording();
// Ends the recording now; its file is finished under its final name. A recording stopped in the
// frame that started it still takes that frame. A no-op when not recording.
void StopScreenRecording();
bool ScreenRecordingActive();

// At the start of a frame's capture work: the frame's time, the writer's word on the recording
// (a failure ends it) and the window's size (a resize ends it).
void FollowScreenRecording();

// True when the recording takes this frame: its first one, and then one every sixth of a second
// (every 10th at 60 frames a second).
bool RecordingTakesFrame();

// Hands the frame read back to the recording, when it takes it.
void RecordScreenFrame(const FrameRead &frame);

// The frame's pixels could not be had: the recording ends with the frames it has.
void RecordingLacksMemory();

// True when the blinking indicator is on in this frame.
bool RecordingIndicatorShown();

// The blinking "GIF RECORDING" at the top left while recording.
void DrawRecordingIndicator();

// When the recording's look or need next changes (its indicator's blink, its next frame), on
// the capture writer's clock; a large number when it does not record.
double NextRecordingDeadline();
