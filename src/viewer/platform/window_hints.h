// What the viewer asks of its window's framebuffer before raylib creates it.
// SPDX-License-Identifier: Zlib
#pragma once

// No depth buffer: the picture is drawn in 2D with the depth test off, so a depth buffer only
// costs its clear every frame, and without one Mesa's software renderer takes its faster paths
// for plain rectangles. Takes effect where raylib's window layer lets it be asked (raylib 6.0
// on RGFW); elsewhere the window is the one raylib gives.
void AskForNoDepthBuffer();
