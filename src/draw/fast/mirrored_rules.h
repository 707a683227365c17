// Every rule the programs copy from raylib's or a renderer's source, in one place: what the
// rule is, the version it was read from, where the copy is used, and what catches it when a
// new version no longer follows it. A rule that a new raylib or Mesa breaks shows as a failed
// identity test (window.Identity.*, web.Identity: the fast picture against raylib's own
// drawing, pixel for pixel) or turns its fast path off at run time; it never shows silently.
//
// Read from raylib 6.0 (rshapes.c, rlgl.h) and its RGFW window layer:
//   1. DrawCircleLines is 36 segments between the points at every 10 degrees, each point
//      centre + cosf(angle) * radius (and sinf) in single precision.
//      Used: fast_outline.h (outline segments through the own buffers, culled one by one).
//      Guard: OutlinePointsKnown (RaylibAsRead below), else the outlines go through raylib;
//      the identity tests.
//   2. DrawCircle fills a polygon of 36 sides between the same points; a radius of 0 or less
//      is drawn as 0.1.
//      Used: fast_stamps.cpp (Measure: which pixels a stamp covers), fast_plan.cpp (Reach).
//      Guard: the stamp itself is drawn by raylib; Measure refuses radii whose sides pass
//      within 1/64 pixel of a pixel centre; the identity tests.
//   3. DrawLine and DrawLineV hand OpenGL the two end points as floats, unchanged; a quad is
//      the triangles of corners 0, 1, 2 and 0, 2, 3; the batch puts every vertex at a depth
//      inside the orthographic volume; the matrix the batch's vertex shader gets is modelview
//      times projection; vertex colours reach the fragment shader as k / 255.
//      Used: fast_buffers.cpp (AddOwnLine, AddOwnQuad, Depth, OwnMvp, Use), fast_draw.cpp.
//      Guard: the identity tests.
//   4. raylib 6 no longer records GIFs in its end of frame (raylib 5 does, on Left Control +
//      F12), and a raylib built with SUPPORT_SCREEN_CAPTURE=0 takes no screenshot on F12.
//      Used: src/record/screen_recording.cpp (OwnsGifRecording), src/record/CMakeLists.txt
//      (ONDALUX_OWN_SCREENSHOTS from the options scripts/bootstrap.sh built raylib with).
//      Guard: the recording window tests (window.Recording.*) and the fault tests.
//   5. RGFW's OpenGL hints are the global RGFW_globalHints_OpenGL, a record whose first ten
//      ints run up to the depth buffer's size.
//      Used: src/viewer/platform/window_hints_rgfw.cpp (no depth buffer), for raylib 6.0 only;
//      a raylib without the symbol (a weak reference) is left as it is.
//      Guard: ./bench.sh prints the window's depth bits (0 when the hint took); the pixels do
//      not depend on it (2D, depth test off).
//   5a. RGFW raises its window refresh event, set with RGFW_setWindowRefreshCallback, on an
//      X11 expose and on WM_PAINT, and raylib sets no callback of its own there.
//      Used: src/viewer/platform/window_refresh_rgfw.cpp (a still picture drawn again), for
//      raylib 6.0 only; a raylib without the symbol (a weak reference) is not listened to.
//      Guard: the window tests window.Window/Uncovered.* (on X11 the program's own
//      connection hears the expose too; through wine only this does).
//   5b. RGFW calls the functions set with RGFW_setKeyCallback, RGFW_setMouseButtonCallback
//      and RGFW_setMousePosCallback for each event as it reads it, in order (an auto-repeat
//      as a press marked repeat), with its own key codes (RGFW_key) and the pointer in window
//      coordinates; raylib sets none of them and maps those codes to its KEY_* by a table.
//      Used: src/viewer/platform/input_events_rgfw.cpp (the frame's ordered input), for
//      raylib 6.0 only; a raylib without the symbols (weak references) gives the events from
//      its per-frame state.
//      Guard: the window tests window.Programs/Taps.*, window.QuickKeys.*,
//      window.Programs/SliderKeys.* (every key the programs take).
//   5c. RGFW reads the window's events on X11 from the connection of its GLX context (as
//      glXGetCurrentDisplay gives it), on Windows from the frames' thread's message queue,
//      and PollInputEvents takes every event waiting there.
//      Used: src/viewer/platform/frame_wait_x11.cpp, frame_wait_windows.cpp (a still picture
//      waits on them). Guard: window.Wake*, window.BothPrograms/Rest.* (through wine too).
//
// Read from Mesa 22.3.6's llvmpipe (the software renderer of machines without a GPU):
//   6. One-pixel lines: the vertex shader's product in single precision (one fused
//      multiply-add for a line inside the window), clipping at a guard band of twice the
//      window for a line with a vertex outside (a separate multiply and add), the viewport,
//      the "diamond exit" adjustment of both ends, a parallelogram of four edges on a grid of
//      1/256 pixel, filled by the bottom-left rule.
//      Used: soft_lines.cpp (PrepareLine, DrawPreparedLine), fast_layer.cpp (the picture
//      drawn on the CPU).
//      Guard: only where the renderer's name starts with "llvmpipe" (OnLlvmpipe), and only
//      after SameAsRenderer drew 1,500 test lines both ways at the window's size and found
//      every pixel the same (once per size, logged as "FAST: lines drawn on the CPU");
//      unit tests SoftLines.*; the identity tests.
//   7. A point sprite whose square leaves its scissor lights pixels past the scissor inside
//      the 4 x 4 blocks it reaches (and, as OpenGL allows, one whose centre leaves the window
//      may vanish whole).
//      Used: fast_stamps.cpp (StampDot: a point only where its square lies inside its
//      scissor and the window; a quad elsewhere), on every renderer.
//      Guard: the identity tests.
//   8. llvmpipe keeps a window's pixels blue first (BGRA): reading back and uploading in that
//      order are plain copies; a texture made unsized from BGRA data keeps that layout, so a
//      blit from it converts nothing; a batch with one vertex outside the window goes whole
//      through the slower clipping path. These are speeds only: the pixels are the same in
//      any order and batch (read_back.cpp, ../show/bgra_target.h, ../show/strip_copy.cpp,
//      fast_buffers.h).
//      Guard: none needed for the pixels; ./bench.sh shows the speed.
//   9. llvmpipe keeps a window's rows top first in memory and a framebuffer of OpenGL's own
//      bottom first: a blit between the two is a plain copy only when it turns the rows
//      over, a blit between two of OpenGL's own only when it does not; a scaled blit, or a
//      textured rectangle over the window, is shaded pixel by pixel; a glTexSubImage2D or a
//      blit of a few rows costs about what its bytes do, so a picture can be put in strips
//      while each is in the cache. Speeds only, as 8 (../show/strip_copy.cpp: each strip laid
//      out in memory bottom first where it goes to a framebuffer of OpenGL's own;
//      ../show/magnify.cpp).
//      Guard: none needed for the pixels (window.Identity.*, window.HiDpi.* compare them);
//      ./bench.sh shows the speed at scale 1 and 2.
//
// The compiler: rules 1, 6 and the outline culling repeat single-precision arithmetic step by
// step, so no multiply and add may be fused into one where the original has two:
// -ffp-contract=off on the renderer's targets (CMakeLists.txt beside this file).
// SPDX-License-Identifier: Zlib
#pragma once

#include "raylib.h"

// The raylib whose source rules 1 to 3 were read from; with any other, the fast renderer
// leaves the outlines to raylib.
inline constexpr int RulesRaylibMajor = 6, RulesRaylibMinor = 0;
inline constexpr bool RaylibAsRead = RAYLIB_VERSION_MAJOR == RulesRaylibMajor && RAYLIB_VERSION_MINOR == RulesRaylibMinor;
