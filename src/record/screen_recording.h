// Left Control + F12's numbered animated GIF of the window (screenrec000.gif, ...) in the
// folder current at start. raylib 5 does this in its own end of frame; for raylib 6 and
// later, which dropped it, the programs do the same (src/draw/fast/mirrored_rules.h lists this
// with the other rules read from raylib's source).
// SPDX-License-Identifier: Zlib
#pragma once

// True when this build records the GIF itself (raylib 6 or later).
bool OwnsGifRecording();

// The start captures the frame drawn now; the file is written as NAME.part until it is
// finished. A .part that no running program writes is named in the log (and left alone).
void StartScreenRecording();
// Finishes the file under its final name; a no-op when not recording.
void StopScreenRecording();
bool ScreenRecordingActive();

// After all of a frame's drawing, before it is presented: while recording, reads back every
// 10th frame (the first at the start) and encodes a slice of the frame last read.
void RecordScreenFrame();

// True when the recording takes this frame into its file.
bool RecordingTakesFrame();

// True when the blinking indicator is on in this frame.
bool RecordingIndicatorShown();

// The blinking "GIF RECORDING" at the top left while recording.
void DrawRecordingIndicator();
