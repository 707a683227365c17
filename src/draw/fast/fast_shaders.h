// The fast renderer's shader sources, all in one place. Each is GLSL without its first lines
// (FastShaderHead, put in front when loading): the same code serves desktop OpenGL and
// OpenGL ES 3 (WebGL 2).
// SPDX-License-Identifier: Zlib
#pragma once

// The first lines of every shader for the OpenGL that raylib runs on: GLSL 330 core on
// OpenGL 3.3 and 4.3; GLSL ES 3.00 with the precision raylib's own shaders ask for on OpenGL
// ES 3. Null on any other, where raylib's default shader is used instead.
const char *FastShaderHead();

// For shapes drawn through raylib's batch with raylib's own vertex shader.
extern const char *const PlainFragmentCode;  // the vertex colour, no texture

// For the renderer's own vertex buffers: raylib's vertex arithmetic, one colour per draw.
extern const char *const OwnVertexCode;         // position only
extern const char *const OwnStampVertexCode;    // position and texture coordinates
extern const char *const OwnFragmentCode;       // the draw's colour
extern const char *const OwnStampFragmentCode;  // the draw's colour where the texture's red is set
extern const char *const OwnPointVertexCode;    // position, a point of the draw's side
extern const char *const OwnPointFragmentCode;  // as OwnStampFragmentCode, across the point's part of the texture
