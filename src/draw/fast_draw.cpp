// The fast renderer of canvas lists. It keeps every pixel that drawing the items one by one
// through raylib gives, and saves work only where OpenGL's own rules say the pixels stay:
// - Each item is drawn with a scissor to what the opaque rectangles drawn after it leave
//   uncovered, and culled where that leaves nothing; circle outlines segment by segment; a
//   rectangle without the part a later one paints; a background rectangle over untouched
//   pixels not at all (fast_plan.h).
// - Filled circles are stamped from one circle per radius drawn each frame (fast_stamps.h).
// - Opaque shapes are drawn with blending off (an opaque colour blends to itself) and with a
//   shader that reads no texture (shapes read raylib's white texel, a factor of 1).
// Every other vertex that reaches OpenGL is the one raylib's own call gives.
#include "fast_draw.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fast_plan.h"
#include "fast_stamps.h"
#include "raylib.h"
#include "rlgl.h"

namespace {

using canvas::Item;
using canvas::List;

// ---- Shaders: resources of the window, not of the picture ----------------------------------

// The shaders' bodies are the same GLSL for desktop OpenGL 3.3 and for OpenGL ES 3 (WebGL 2);
// only the first lines differ.
const char *const PlainShaderCode = R"(
in vec2 fragTexCoord;
in vec4 fragColor;
uniform vec4 colDiffuse;
out vec4 finalColor;
void main() { finalColor = colDiffuse*fragColor; }
)";

// Stamps: white texels take the vertex colour, transparent black ones leave the pixel alone.
const char *const CutOutShaderCode = R"(
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
out vec4 finalColor;
void main()
{
    if (texture(texture0, fragTexCoord).r < 0.5) discard;
    finalColor = colDiffuse*fragColor;
}
)";

bool shadersTried = false;
Shader plainShader = {};
Shader cutOutShader = {};

bool IsOwnShader(Shader s) { return s.id != 0 && s.id != rlGetShaderIdDefault(); }
bool HaveShaders() { return IsOwnShader(plainShader) && IsOwnShader(cutOutShader); }

void LoadShaders()
{
    if (shadersTried) return;
    shadersTried = true;
    int version = rlGetVersion();
    std::string head;
    if (version == RL_OPENGL_33 || version == RL_OPENGL_43) head = "#version 330";
    else if (version == RL_OPENGL_ES_30) head = "#version 300 es\nprecision mediump float;";
    else return;  // raylib's default shader then
    plainShader = LoadShaderFromMemory(nullptr, (head + PlainShaderCode).c_str());
    cutOutShader = LoadShaderFromMemory(nullptr, (head + CutOutShaderCode).c_str());
}

// ---- Circle outlines, segment by segment ---------------------------------------------------

// raylib's DrawCircleLines is 36 segments between the points at every 10 degrees, each
// point centre + cosf(angle) * radius in single precision. The segments can be culled one
// by one only where raylib's points are known to be these; elsewhere whole outlines are.
#if RAYLIB_VERSION_MAJOR == 6 && RAYLIB_VERSION_MINOR == 0
const bool OutlinePointsKnown = true;
#else
const bool OutlinePointsKnown = false;
#endif

float outlineCos[37], outlineSin[37];

void OutlineTable()
{
    if (outlineCos[0] == 1) return;
    for (int k = 0; k <= 36; k++) sincosf(DEG2RAD * (float)(10 * k), &outlineSin[k], &outlineCos[k]);
}

// ---- The pass over the list ----------------------------------------------------------------

enum Mode { ModeRaylib, ModePlain, ModeCutOut };

struct Pass {
    int width, height;
    Box scissor;
    Mode mode = ModeRaylib;
    int primitive = -1;  // the rlBegin that is open, if any
    unsigned int texture = 0;
};

void Close(Pass *p)
{
    if (p->primitive < 0) return;
    rlEnd();
    rlSetTexture(0);
    p->primitive = -1;
}

// Keeps one rlBegin open over many primitives of a kind: raylib moves its depth by a step at
// every rlEnd, and too many steps between two flushes would reach the far plane.
void Open(Pass *p, int primitive, unsigned int texture)
{
    if (p->primitive == primitive && p->texture == texture) return;
    Close(p);
    if (texture != 0) rlSetTexture(texture);
    rlBegin(primitive);
    p->primitive = primitive;
    p->texture = texture;
}

// OpenGL counts scissor rows from the bottom. (raylib's BeginScissorMode is not used: it takes
// the height from a record that SetWindowSize leaves at the old size.)
void SetScissor(Pass *p, Box b)
{
    if (SameBox(b, p->scissor)) return;
    Close(p);
    rlDrawRenderBatchActive();
    p->scissor = b;
    if (SameBox(b, Box{0, 0, p->width, p->height})) {
        rlDisableScissorTest();
        return;
    }
    rlEnableScissorTest();
    rlScissor(b.x0, p->height - b.y1, std::max(0, b.x1 - b.x0), std::max(0, b.y1 - b.y0));
}

// Blending and shader for what comes next. Without our own shaders everything is drawn the
// way raylib draws it.
void SetMode(Pass *p, Mode mode)
{
    if (!HaveShaders()) mode = ModeRaylib;
    if (mode == p->mode) return;
    Close(p);
    rlDrawRenderBatchActive();  // blending applies to what is drawn from now on
    if (mode == ModeRaylib) EndShaderMode();
    else BeginShaderMode(mode == ModePlain ? plainShader : cutOutShader);
    if (mode == ModeRaylib) rlEnableColorBlend();
    else rlDisableColorBlend();
    p->mode = mode;
}

bool IsOpaque(Color c) { return c.a == 255; }
Mode ShapeMode(Color c) { return IsOpaque(c) ? ModePlain : ModeRaylib; }

// Ready for a shape of this colour drawn by raylib's own call.
void ForRaylibCall(Pass *p, Color c)
{
    SetMode(p, ShapeMode(c));
    Close(p);
}

void Outline(Pass *p, const Item &i, Box clip)
{
    if (!OutlinePointsKnown) {
        ForRaylibCall(p, i.color);
        DrawCircleLines((int)i.a, (int)i.b, i.c, i.color);
        return;
    }
    SetMode(p, ShapeMode(i.color));
    Open(p, RL_LINES, 0);
    rlColor4ub(i.color.r, i.color.g, i.color.b, i.color.a);
    float x[37], y[37];
    for (int k = 0; k <= 36; k++) {
        x[k] = i.a + outlineCos[k] * i.c;
        y[k] = i.b + outlineSin[k] * i.c;
    }
    // The segment's box grown by 2 pixels against the clip, as Reach and Overlap test items.
    float left = (float)clip.x0 - 2, right = (float)clip.x1 + 2, top = (float)clip.y0 - 2, bottom = (float)clip.y1 + 2;
    for (int k = 0; k < 36; k++) {
        if (std::max(x[k], x[k + 1]) <= left || std::min(x[k], x[k + 1]) >= right) continue;
        if (std::max(y[k], y[k + 1]) <= top || std::min(y[k], y[k + 1]) >= bottom) continue;
        rlVertex2f(x[k], y[k]);
        rlVertex2f(x[k + 1], y[k + 1]);
    }
}

// A rectangle, without the hole that a later opaque rectangle paints anyway: then as the
// strips around the hole, each on whole pixels as the rectangle is.
void Rect(Pass *p, const Item &i, Box hole)
{
    ForRaylibCall(p, i.color);
    if (IsEmpty(hole)) {
        if (i.kind == canvas::ItemRectangle) DrawRectangle((int)i.a, (int)i.b, (int)i.c, (int)i.d, i.color);
        else DrawRectangleRec(Rectangle{i.a, i.b, i.c, i.d}, i.color);
        return;
    }
    Box b = {(int)i.a, (int)i.b, (int)(i.a + i.c), (int)(i.b + i.d)};
    const Box strips[4] = {{b.x0, b.y0, b.x1, hole.y0},
                           {b.x0, hole.y1, b.x1, b.y1},
                           {b.x0, hole.y0, hole.x0, hole.y1},
                           {hole.x1, hole.y0, b.x1, hole.y1}};
    for (Box s : strips)
        if (!IsEmpty(s)) DrawRectangle(s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0, i.color);
}

// A stamp for the circle, when it can be stamped: opaque, and our shaders there.
const Stamp *StampFor(const Item &i)
{
    if (!IsOpaque(i.color) || !HaveShaders()) return nullptr;
    return ReadyStamp(i.c);
}

void Circle(Pass *p, const Item &i)
{
    if (const Stamp *s = StampFor(i)) {
        SetMode(p, ModeCutOut);
        Open(p, RL_QUADS, s->target.texture.id);
        StampQuad(i, *s);
        return;
    }
    ForRaylibCall(p, i.color);
    DrawCircle((int)i.a, (int)i.b, i.c, i.color);
}

}  // namespace

void DrawListFast(const List &list)
{
    static unsigned int frame = 0;
    frame++;
    LoadShaders();
    OutlineTable();

    Pass p;
    p.width = GetScreenWidth();
    p.height = GetScreenHeight();
    Box window = {0, 0, p.width, p.height};
    p.scissor = window;
    std::vector<ItemPlan> plans = PlanList(list, p.width, p.height);

    // Stamps are drawn first: drawing into their textures later would break up the frame.
    if (HaveShaders())
        for (size_t n = 0; n < list.items.size(); n++)
            if (list.items[n].kind == canvas::ItemCircle && plans[n].drawn && IsOpaque(list.items[n].color))
                PrepareStamp(list.items[n].c, frame);

    for (size_t n = 0; n < list.items.size(); n++) {
        const Item &i = list.items[n];
        const ItemPlan &plan = plans[n];
        if (!plan.drawn) continue;
        if (i.kind == canvas::ItemClear) {
            // Flushed first: raylib would draw what its batch still holds after the clear,
            // but a frame clears before it draws anything.
            SetScissor(&p, window);
            Close(&p);
            rlDrawRenderBatchActive();
            ClearBackground(i.color);
            continue;
        }
        SetScissor(&p, plan.clip);
        switch (i.kind) {
        case canvas::ItemLine:
            ForRaylibCall(&p, i.color);
            DrawLine((int)i.a, (int)i.b, (int)i.c, (int)i.d, i.color);
            break;
        case canvas::ItemLineV:
            ForRaylibCall(&p, i.color);
            DrawLineV(Vector2{i.a, i.b}, Vector2{i.c, i.d}, i.color);
            break;
        case canvas::ItemCircleLines: Outline(&p, i, plan.clip); break;
        case canvas::ItemCircle: Circle(&p, i); break;
        case canvas::ItemRectangle:
        case canvas::ItemRectangleRec: Rect(&p, i, plan.hole); break;
        case canvas::ItemText: {
            const canvas::Text &t = list.texts[(size_t)i.text];
            SetMode(&p, ModeRaylib);
            Close(&p);
            DrawTextEx(t.font, t.text.c_str(), Vector2{i.a, i.b}, i.c, i.d, i.color);
            break;
        }
        default: break;
        }
    }
    Close(&p);
    SetMode(&p, ModeRaylib);
    SetScissor(&p, window);
    rlDrawRenderBatchActive();
}

void UnloadFastDraw()
{
    UnloadStamps();
    if (IsOwnShader(plainShader)) UnloadShader(plainShader);
    if (IsOwnShader(cutOutShader)) UnloadShader(cutOutShader);
    plainShader = cutOutShader = Shader{};
    shadersTried = false;
}
