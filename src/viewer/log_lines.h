// raylib's log lines, word for word as raylib writes them ("INFO: ...", "WARNING: ..."),
// handed to the process's own writer (platform/process.h), which never lets a frame wait.
// SPDX-License-Identifier: Zlib
#pragma once

// From now on every TraceLog line goes that way.
void WriteLogWithoutWaiting();
