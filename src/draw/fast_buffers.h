// The fast renderer's own vertex buffers, in place of raylib's batch for the shapes that come
// by the thousand (circle outline segments and stamp quads): a frame's vertices are collected
// first, uploaded in one go, and drawn in runs of one colour with glDrawArrays. A vertex
// carries only its position (and a stamp's texture coordinates); the colour is the draw's.
#pragma once

#include "raylib.h"

// Loads the shaders and buffers on the first call; false where they cannot be had (no
// OpenGL 3.3), and then the shapes go through raylib's batch.
bool HaveOwnBuffers();

// Forgets the vertices of the frame before.
void BeginOwnVertices();
int OwnLineVertices();
int OwnQuadVertices();
// A line segment, as raylib's RL_LINES takes it.
void AddOwnLine(float x0, float y0, float x1, float y1);
// A quad of a stamp, as raylib's RL_QUADS takes it: corners (x0, y0), (x0, y1), (x1, y1),
// (x1, y0) with texture coordinates (u0, v0) .. (u1, v1); six vertices.
void AddOwnQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1);
// Hands this frame's vertices to OpenGL; call before the first draw below.
void UploadOwnVertices();

// Draws vertices first .. first + count - 1 in one colour, with the blending and scissor set.
void DrawOwnLines(int first, int count, Color color);
void DrawOwnQuads(int first, int count, unsigned int texture, Color color);

void UnloadOwnBuffers();
