// The fast renderer's own vertex buffers (see fast_buffers.h).
// SPDX-License-Identifier: Zlib
#include "fast_buffers.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fast_shaders.h"
#include "rlgl.h"

namespace {

struct Program {
    Shader shader = {};
    int mvp = -1, color = -1, side = -1, area = -1;
};

// One vertex attribute's buffer, grown as needed: the shapes inside the window, then the others.
struct Buffer {
    unsigned int id = 0;
    int bytes = 0;
    std::vector<float> inside, outside;
};

bool tried = false, ready = false;
Program linesProgram, stampProgram, pointProgram;
unsigned int linesArray = 0, quadsArray = 0, pointsArray = 0;
Buffer linePositions, quadPositions, quadTexCoords, pointPositions;
float pointSideLimit = 0;
float windowWidth = 0, windowHeight = 0;

// raylib's batch puts every vertex at a depth inside the orthographic volume; any such depth
// gives the same x and y (the projection's z column is zero).
const float Depth = -0.5f;

// OpenGL names past the 1.1 that some gl.h headers stop at (mingw-w64's).
const unsigned int ProgramPointSize = 0x8642, PointSizeRange = 0x0B12, AliasedPointSizeRange = 0x846D;

Program LoadProgram(const char *head, const char *vertex, const char *fragment)
{
    std::string vs = std::string(head) + vertex, fs = std::string(head) + fragment;
    Program p;
    p.shader = LoadShaderFromMemory(vs.c_str(), fs.c_str());
    if (p.shader.id == 0 || p.shader.id == rlGetShaderIdDefault()) return Program{};
    p.mvp = GetShaderLocation(p.shader, "mvp");
    p.color = GetShaderLocation(p.shader, "color");
    p.side = GetShaderLocation(p.shader, "side");
    p.area = GetShaderLocation(p.shader, "area");
    return p;
}

void Load()
{
    tried = true;
    const char *head = FastShaderHead();
    if (head == nullptr) return;
    linesProgram = LoadProgram(head, OwnVertexCode, OwnFragmentCode);
    stampProgram = LoadProgram(head, OwnStampVertexCode, OwnStampFragmentCode);
    pointProgram = LoadProgram(head, OwnPointVertexCode, OwnPointFragmentCode);
    linesArray = rlLoadVertexArray();
    quadsArray = rlLoadVertexArray();
    pointsArray = rlLoadVertexArray();
    ready = linesProgram.shader.id != 0 && stampProgram.shader.id != 0 && linesArray != 0 && quadsArray != 0;
    if (pointProgram.shader.id != 0 && pointsArray != 0) {
        // The range of point sides: its own name in the core profile, the aliased one in ES.
        float range[2] = {0, 0};
        glGetFloatv(rlGetVersion() == RL_OPENGL_ES_30 ? AliasedPointSizeRange : PointSizeRange, range);
        pointSideLimit = range[1];
    }
}

// Uploads an attribute's data, in a bigger buffer when it no longer fits (the vertex array
// that reads it bound).
void Upload(Buffer *b, int location, int components)
{
    int insideBytes = (int)(b->inside.size() * sizeof(float));
    int bytes = insideBytes + (int)(b->outside.size() * sizeof(float));
    if (bytes == 0) return;
    if (bytes > b->bytes) {
        if (b->id != 0) rlUnloadVertexBuffer(b->id);
        b->bytes = std::max(bytes, 2 * b->bytes);
        b->id = rlLoadVertexBuffer(nullptr, b->bytes, true);
        rlSetVertexAttribute((unsigned int)location, components, RL_FLOAT, false, 0, 0);
        rlEnableVertexAttribute((unsigned int)location);
    }
    if (!b->inside.empty()) rlUpdateVertexBuffer(b->id, b->inside.data(), insideBytes, 0);
    if (!b->outside.empty()) rlUpdateVertexBuffer(b->id, b->outside.data(), bytes - insideBytes, insideBytes);
}

// The matrix raylib's batch hands its vertex shader.
Matrix Multiply(Matrix left, Matrix right)
{
    Matrix r;
    r.m0 = left.m0 * right.m0 + left.m1 * right.m4 + left.m2 * right.m8 + left.m3 * right.m12;
    r.m1 = left.m0 * right.m1 + left.m1 * right.m5 + left.m2 * right.m9 + left.m3 * right.m13;
    r.m2 = left.m0 * right.m2 + left.m1 * right.m6 + left.m2 * right.m10 + left.m3 * right.m14;
    r.m3 = left.m0 * right.m3 + left.m1 * right.m7 + left.m2 * right.m11 + left.m3 * right.m15;
    r.m4 = left.m4 * right.m0 + left.m5 * right.m4 + left.m6 * right.m8 + left.m7 * right.m12;
    r.m5 = left.m4 * right.m1 + left.m5 * right.m5 + left.m6 * right.m9 + left.m7 * right.m13;
    r.m6 = left.m4 * right.m2 + left.m5 * right.m6 + left.m6 * right.m10 + left.m7 * right.m14;
    r.m7 = left.m4 * right.m3 + left.m5 * right.m7 + left.m6 * right.m11 + left.m7 * right.m15;
    r.m8 = left.m8 * right.m0 + left.m9 * right.m4 + left.m10 * right.m8 + left.m11 * right.m12;
    r.m9 = left.m8 * right.m1 + left.m9 * right.m5 + left.m10 * right.m9 + left.m11 * right.m13;
    r.m10 = left.m8 * right.m2 + left.m9 * right.m6 + left.m10 * right.m10 + left.m11 * right.m14;
    r.m11 = left.m8 * right.m3 + left.m9 * right.m7 + left.m10 * right.m11 + left.m11 * right.m15;
    r.m12 = left.m12 * right.m0 + left.m13 * right.m4 + left.m14 * right.m8 + left.m15 * right.m12;
    r.m13 = left.m12 * right.m1 + left.m13 * right.m5 + left.m14 * right.m9 + left.m15 * right.m13;
    r.m14 = left.m12 * right.m2 + left.m13 * right.m6 + left.m14 * right.m10 + left.m15 * right.m14;
    r.m15 = left.m12 * right.m3 + left.m13 * right.m7 + left.m14 * right.m11 + left.m15 * right.m15;
    return r;
}

// The colour as a uniform: raylib's vertex colours reach the fragment shader as the same
// fractions k / 255 (to a rounding far below the half step that turning the result back into
// 8 bits rounds at).
void Use(const Program &p, Color c)
{
    rlEnableShader(p.shader.id);
    rlSetUniformMatrix(p.mvp, OwnMvp());
    float color[4] = {(float)c.r / 255.0f, (float)c.g / 255.0f, (float)c.b / 255.0f, (float)c.a / 255.0f};
    rlSetUniform(p.color, color, RL_SHADER_UNIFORM_VEC4, 1);
}

void Done()
{
    rlDisableVertexArray();
    rlDisableShader();
}

}  // namespace

Matrix OwnMvp() { return Multiply(rlGetMatrixModelview(), rlGetMatrixProjection()); }

bool HaveOwnBuffers()
{
    if (!tried) Load();
    return ready;
}

bool operator==(OwnMark a, OwnMark b) { return a.inside == b.inside && a.outside == b.outside && a.points == b.points; }

void BeginOwnVertices(int width, int height)
{
    for (Buffer *b : {&linePositions, &quadPositions, &quadTexCoords, &pointPositions}) {
        b->inside.clear();
        b->outside.clear();
    }
    windowWidth = (float)width;
    windowHeight = (float)height;
}

OwnMark OwnLinesEnd() { return {(int)(linePositions.inside.size() / 3), (int)(linePositions.outside.size() / 3)}; }
OwnMark OwnQuadsEnd()
{
    return {(int)(quadPositions.inside.size() / 3), (int)(quadPositions.outside.size() / 3),
            (int)(pointPositions.inside.size() / 3)};
}

// Inside the window with a pixel to spare, which keeps rounding in the projection away.
static bool Inside(float x0, float y0, float x1, float y1)
{
    return std::min(x0, x1) >= 1 && std::max(x0, x1) <= windowWidth - 1 && std::min(y0, y1) >= 1 &&
           std::max(y0, y1) <= windowHeight - 1;
}

void AddOwnLine(float x0, float y0, float x1, float y1)
{
    std::vector<float> &to = Inside(x0, y0, x1, y1) ? linePositions.inside : linePositions.outside;
    to.insert(to.end(), {x0, y0, Depth, x1, y1, Depth});
}

// raylib draws a quad as the triangles of corners 0, 1, 2 and 0, 2, 3.
void AddOwnQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1)
{
    bool inside = Inside(x0, y0, x1, y1);
    std::vector<float> &to = inside ? quadPositions.inside : quadPositions.outside;
    to.insert(to.end(), {x0, y0, Depth, x0, y1, Depth, x1, y1, Depth, x0, y0, Depth, x1, y1, Depth, x1, y0, Depth});
    std::vector<float> &uv = inside ? quadTexCoords.inside : quadTexCoords.outside;
    uv.insert(uv.end(), {u0, v0, u0, v1, u1, v1, u0, v0, u1, v1, u1, v0});
}

void AddOwnPoint(float x, float y) { pointPositions.inside.insert(pointPositions.inside.end(), {x, y, Depth}); }

float OwnPointSideLimit() { return pointSideLimit; }

// The vertices between two marks: those inside, then the others (stored after all inside ones).
static void DrawBetween(unsigned int mode, OwnMark from, OwnMark to, const Buffer &positions)
{
    int insideTotal = (int)(positions.inside.size() / 3);
    if (to.inside > from.inside) glDrawArrays(mode, from.inside, to.inside - from.inside);
    if (to.outside > from.outside) glDrawArrays(mode, insideTotal + from.outside, to.outside - from.outside);
}

void UploadOwnVertices()
{
    rlEnableVertexArray(linesArray);
    Upload(&linePositions, 0, 3);
    rlEnableVertexArray(quadsArray);
    Upload(&quadPositions, 0, 3);
    Upload(&quadTexCoords, 1, 2);
    rlEnableVertexArray(pointsArray);
    Upload(&pointPositions, 0, 3);
    rlDisableVertexArray();
}

void DrawOwnLines(OwnMark from, OwnMark to, Color color)
{
    Use(linesProgram, color);
    rlEnableVertexArray(linesArray);
    DrawBetween(GL_LINES, from, to, linePositions);
    Done();
}

void DrawOwnQuads(OwnMark from, OwnMark to, unsigned int texture, Color color, OwnSprite sprite)
{
    Use(stampProgram, color);
    rlEnableVertexArray(quadsArray);
    rlActiveTextureSlot(0);
    rlEnableTexture(texture);
    DrawBetween(GL_TRIANGLES, from, to, quadPositions);
    if (to.points > from.points) {
        Use(pointProgram, color);
        rlSetUniform(pointProgram.side, &sprite.side, RL_SHADER_UNIFORM_FLOAT, 1);
        float area[4] = {sprite.u0, sprite.v0, sprite.du, sprite.dv};
        rlSetUniform(pointProgram.area, area, RL_SHADER_UNIFORM_VEC4, 1);
        rlEnableVertexArray(pointsArray);
        // Desktop OpenGL takes the side from the shader only when asked to.
        bool desktop = rlGetVersion() != RL_OPENGL_ES_30;
        if (desktop) glEnable(ProgramPointSize);
        glDrawArrays(GL_POINTS, from.points, to.points - from.points);
        if (desktop) glDisable(ProgramPointSize);
    }
    rlDisableTexture();
    Done();
}

void UnloadOwnBuffers()
{
    for (Buffer *b : {&linePositions, &quadPositions, &quadTexCoords, &pointPositions}) {
        if (b->id != 0) rlUnloadVertexBuffer(b->id);
        *b = Buffer{};
    }
    for (unsigned int *a : {&linesArray, &quadsArray, &pointsArray}) {
        if (*a != 0) rlUnloadVertexArray(*a);
        *a = 0;
    }
    for (Program *p : {&linesProgram, &stampProgram, &pointProgram}) {
        if (p->shader.id != 0) UnloadShader(p->shader);
        *p = Program{};
    }
    tried = ready = false;
    pointSideLimit = 0;
}
