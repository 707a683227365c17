// What differs between the platforms the viewer runs on, as seams: one header each, and one
// file per platform behind it. The rest of the viewer includes this header only.
//
//   seam               what it does                                  files
//   display_check.h    the program's own display connection: the     display_check_x11.cpp (X11, GLX,
//                      check before the window, the monitor's work     RandR, Xinerama)
//                      area, the desktop's dpi, a shortcut held by   display_check_windows.cpp (WGL,
//                      another program, the watch over the window,     a message box)
//                      the message when no window can be had
//   process.h          standard descriptors, signals that end the    process_posix.cpp
//                      program, the heap's threshold, the log's      process_windows.cpp
//                      writer
//   pictures_folder.h  the user's Pictures folder, which             pictures_folder_xdg.cpp
//                      --in-pictures changes into                      (user-dirs.dirs)
//                                                                    pictures_folder_windows.cpp
//   window_class.h     the window's name for docks and task bars     window_class_x11.cpp
//                      (WM_CLASS, _NET_WM_PID), its fixed size       window_class_windows.cpp
//                      hints, shown once they are set
//   window_hints.h     what the framebuffer is asked for before      window_hints_rgfw.cpp (raylib 6.0
//                      the window exists                               on RGFW; elsewhere nothing)
//   window_refresh.h   the window system asking for the window to    window_refresh_rgfw.cpp (raylib 6.0
//                      be drawn again (expose, WM_PAINT)               on RGFW; elsewhere nothing)
//   window_icon.h      the window's icon, built in                   generated from data/icons
//   frame_wait.h       a still picture's wait for input, a wake or   frame_wait_x11.cpp (the window's
//                      the next deadline                               and the watch's connections)
//                                                                    frame_wait_windows.cpp (the
//                                                                      thread's message queue)
//   input_events.h     the key and mouse button events one by one,   input_events_rgfw.cpp (raylib 6.0
//                      in order, each at the pointer's place           on RGFW), input_events_web.cpp
//                                                                      (emscripten's html5 events),
//                                                                    input_events_frame.cpp (from
//                                                                      raylib's per-frame state:
//                                                                      elsewhere)
//   ../messages.h      the program's own texts in the user's         messages_gettext.cpp (GNU gettext),
//                      language (beside this folder: the capture's     messages_windows.cpp,
//                      lines are translated too)                       messages_web.cpp (catalogues built
//                                                                        in, ../built_in_messages.h)
//
// A web page has none of these but the input events and the texts: window_web.cpp (beside this
// folder) stands for the desktop's window_desktop.cpp there.
// SPDX-License-Identifier: Zlib
#pragma once

#include "display_check.h"
#include "process.h"
#include "window_class.h"
#include "window_hints.h"
#include "window_refresh.h"
#include "window_icon.h"
#include "input_events.h"
#include "frame_wait.h"
