// The fast renderer's shader sources, all in one place. Each is GLSL 330 core without its
// version line (FastShaderVersion, put in front when loading); an OpenGL ES form needs only
// "#version 300 es" and "precision mediump float;" in its place.
#pragma once

extern const char *const FastShaderVersion;

// For shapes drawn through raylib's batch with raylib's own vertex shader.
extern const char *const PlainFragmentCode;   // the vertex colour, no texture
extern const char *const CutOutFragmentCode;  // the vertex colour where the texture's red is set, else nothing

// For the renderer's own vertex buffers: raylib's vertex arithmetic, one colour per draw.
extern const char *const OwnVertexCode;         // position only
extern const char *const OwnStampVertexCode;    // position and texture coordinates
extern const char *const OwnFragmentCode;       // the draw's colour
extern const char *const OwnStampFragmentCode;  // the draw's colour where the texture's red is set
