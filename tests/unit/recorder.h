// The recording stand-in for raylib: the unit tests link the scene, the controls and the
// frames against it, and read back every drawing call with its exact numbers.
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>
#include <vector>

#include "raylib.h"

enum CallKind {
    CallLine, CallLineV, CallCircle, CallCircleLines, CallRectangle, CallRectangleRec, CallText,
    CallClear, CallBegin, CallKinds
};

struct DrawCall {
    CallKind kind;
    double a, b, c, d;  // the numeric arguments in their order (x, y, width, height, radius...)
    Color color;
    std::string text;
};

struct Recorder {
    bool keep = true;            // false: only count, for sweeps over many settings
    std::vector<DrawCall> calls;
    long counts[CallKinds] = {};

    // What the stand-in reports of the window and the mouse.
    int screenWidth = 1728;
    int screenHeight = 972;
    Vector2 mouse = {-100, -100};
    bool buttonDown = false;
    bool buttonPressed = false;   // pressed since the last frame
    bool buttonReleased = false;  // released since the last frame
    std::vector<int> keysPressed;   // pressed since the last frame, in order (raylib's queue)
    size_t keysQueued = 0;          // how many of them GetKeyPressed gave
    std::vector<int> keysDown;      // held down now
    double time = 0;                // GetTime, in seconds

    void clear();
    // A fresh frame: no calls yet, a window of the given size, the mouse away and up.
    void reset(int width = 1728, int height = 972);
    std::vector<DrawCall> of(CallKind kind) const;
};

extern Recorder rec;

bool SameColor(Color a, Color b);
