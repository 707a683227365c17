// What the capture shows on screen and never puts into a file: the recording indicator's
// look, and a short notice of a failure at the top left.
// SPDX-License-Identifier: Zlib
#pragma once

// Shows text at the top left for a few seconds.
void ShowCaptureNotice(const char *text);

// Draws text with a dot at the top left, as the recording indicator is drawn; row 0 is
// the highest, row 1 the one below it.
void DrawCaptureMark(const char *text, int row);

// The notice's text while it is shown, else empty.
const char *CaptureNoticeShown();

// How long the notice shown stays, in seconds.
double CaptureNoticeSecondsLeft();

// The notice shown now, if any, in the row given.
void DrawCaptureNotice(int row);
