// What the capture shows on screen and never puts into a file: the recording indicator's
// look, and a short notice of a failure at the bottom left.
// SPDX-License-Identifier: Zlib
#pragma once

// Shows text at the bottom left for a few seconds.
void ShowCaptureNotice(const char *text);

// Draws text with a dot at the bottom left, as the recording indicator is drawn; row 0 is
// the lowest, row 1 the one above it.
void DrawCaptureMark(const char *text, int row);

// The notice's text while it is shown, else empty.
const char *CaptureNoticeShown();

// The notice shown now, if any, in the row given.
void DrawCaptureNotice(int row);
