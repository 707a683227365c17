// A still picture's wait: between frames that draw nothing the frames' thread sleeps until the
// window system has something for it (input, a resize, an expose, the window's end), another
// part of the program wakes it (a capture's result, an ending signal), or its next deadline
// comes. One file per platform: frame_wait_x11.cpp (the window's X connection and the
// program's own, polled), frame_wait_windows.cpp (the thread's message queue). Where the
// window's connection cannot be found, nothing is waited for: the frames then run at their
// steady pace, each a look at input and the picture. Free of raylib's names.
// SPDX-License-Identifier: Zlib
#pragma once

// Sets the wait up, once the window and its OpenGL context exist on this thread.
void PrepareFrameWait();

// Waits up to seconds (for good when that is infinite) until the window system has events for
// the window or WakeFrames was called since the last wait; returns at once when either is so
// already, or when nothing can be waited for. The events are left for raylib to read.
void WaitForFrameCause(double seconds);

// Ends the wait under way, or the next one at once. Safe from any thread and from a signal
// handler.
void WakeFrames();
