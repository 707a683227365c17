// Left Control + F12 starts, and pressed again stops, a numbered animated GIF of the window
// (screenrec000.gif, screenrec001.gif, ...) in the folder current at start. raylib 5 does
// this in its own end of frame; for raylib 6 and later, which dropped it, this does the same.
#pragma once

// True when this build records the GIF itself (raylib 6 or later).
bool OwnsGifRecording();

// After all of a frame's drawing, before it is presented: while recording, reads back every
// 10th frame, encodes a slice of the frame last read, and draws the blinking indicator.
void RecordScreenFrame();

// After the frame was presented and input polled: Left Control + F12 toggles the recording.
void HandleRecordingKeys();

void StartScreenRecording();
// Finishes the file under its final name; a no-op when not recording.
void StopScreenRecording();
bool ScreenRecordingActive();
