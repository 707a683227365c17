// Whether a frame draws or rests, as a plain function of what the frame knows: a frame that
// would show the picture already on screen is not drawn; it only collects input. Apart from
// the frame (viewer_frame.cpp), so that its cases are tested one by one.
// SPDX-License-Identifier: Zlib
#pragma once

#include <cmath>

struct FrameFacts {
    bool samePicture = false;       // the frame's list, drawn at the window's size, gives the picture on screen
    bool windowLost = false;        // the window system may have lost what the window shows
    bool captureTakesFrame = false; // a screenshot or the recording takes this frame
    bool frameCopyKept = false;     // a copy of the picture on screen is kept (read back before)
    bool marksChanged = false;      // the capture's marks differ from those on screen
    double now = 0;                 // the frame's time, and ...
    double captureDeadline = 0;     // ... when the capture's look or need next changes by itself,
    double inputDeadline = HUGE_VAL;  // ... when input held down next acts by itself (a key's repeat)
    bool slidersMoved = false;      // the sliders' values changed: the scene takes them next frame
};

struct FrameDecision {
    // Draw the list, hand the frame to the captures, put the marks on it and present it; else
    // rest: the captures get the kept copy, and the frame only collects input.
    bool draw = false;
    bool forgetCopy = false;  // the kept copy is not the picture of this frame
    // Resting: no frame needs to look again before this time (the next deadline, or now when the
    // scene has yet to take the sliders' values) unless input comes; drawing: now.
    double restUntil = 0;
};

FrameDecision DecideFrame(const FrameFacts &facts);
