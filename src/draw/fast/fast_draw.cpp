// The fast renderer of canvas lists. It keeps every pixel that drawing the items one by one
// through raylib gives, and saves work only where OpenGL's own rules say the pixels stay:
// - Each item is drawn with a scissor to what the opaque rectangles drawn after it leave
//   uncovered, and culled where that leaves nothing; circle outlines segment by segment; a
//   rectangle without the part a later one paints; a background rectangle over untouched
//   pixels not at all (fast_plan.h).
// - Filled circles are stamped from one circle per radius drawn each frame, each as one point
//   sprite of it where that can be (fast_stamps.h).
//   The longest run of them in one colour can be one quad of a mask of their pixels (fast_mask.h).
// - Opaque shapes are drawn with blending off (an opaque colour blends to itself) and with a
//   shader that reads no texture (shapes read raylib's white texel, a factor of 1).
// Every other vertex that reaches OpenGL is the one raylib's own call gives.
// SPDX-License-Identifier: Zlib
#include "fast_draw.h"
#include "picture_scale.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fast_buffers.h"
#include "fast_layer.h"
#include "fast_mask.h"
#include "fast_outline.h"
#include "fast_plan.h"
#include "fast_shaders.h"
#include "fast_stamps.h"
#include "raylib.h"
#include "rlgl.h"

namespace {

using canvas::Item;
using canvas::List;

// ---- Shaders: resources of the window, not of the picture ----------------------------------

bool shadersTried = false;
Shader plainShader = {};

bool IsOwnShader(Shader s) { return s.id != 0 && s.id != rlGetShaderIdDefault(); }
bool HaveShaders() { return IsOwnShader(plainShader); }

void LoadShaders()
{
    if (shadersTried) return;
    shadersTried = true;
    const char *head = FastShaderHead();
    if (head == nullptr) return;  // raylib's default shader then
    std::string plain = std::string(head) + PlainFragmentCode;
    plainShader = LoadShaderFromMemory(nullptr, plain.c_str());
}

bool IsOpaque(Color c) { return c.a == 255; }
bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A stamp for the circle, when it can be stamped: opaque, and our shaders there.
const Stamp *StampFor(const Item &i)
{
    if (!IsOpaque(i.color) || !HaveShaders()) return nullptr;
    return ReadyStamp(i.circle.radius);
}

// What of an item goes through the renderer's own vertex buffers: its vertices there.
struct OwnRange {
    OwnMark from, to;
};

bool IsLine(const Item &i) { return i.kind == canvas::ItemLine || i.kind == canvas::ItemLineV; }
// raylib's DrawLine and DrawLineV give OpenGL the two end points as they are (as floats).
bool LineOwn(const Item &i) { return IsOpaque(i.color) && HaveShaders() && HaveOwnBuffers(); }
bool OutlineOwn(const Item &i) { return OutlinePointsKnown && IsOpaque(i.color) && HaveShaders() && HaveOwnBuffers(); }
bool CircleOwn(const Item &i) { return StampFor(i) != nullptr && HaveOwnBuffers(); }

// ---- A run of dots as one quad ----------------------------------------------------------------

enum InMask { MaskNone, MaskFirst, MaskRest };

// The longest run of stamped dots of one colour drawn one after the other (items not drawn
// between them change nothing).
std::vector<size_t> LongestDotRun(const List &list, const std::vector<ItemPlan> &plans)
{
    std::vector<size_t> run, best;
    for (size_t n = 0; n < list.items.size(); n++) {
        const Item &i = list.items[n];
        if (!plans[n].drawn) continue;
        bool dot = i.kind == canvas::ItemCircle && CircleOwn(i);
        if (!dot || (!run.empty() && !SameColor(list.items[run[0]].color, i.color))) {
            if (run.size() > best.size()) best.swap(run);
            run.clear();
        }
        if (dot) run.push_back(n);
    }
    if (run.size() > best.size()) best.swap(run);
    return best;
}

// Which items the mask draws: the longest run of dots when it has at least 64 and one quad
// over them is worth it. The dots are all opaque and of one colour, so the pixels they leave
// are those of the union of their stamps, each inside its scissor, in any order.
std::vector<InMask> PlanMask(const List &list, const std::vector<ItemPlan> &plans, int width, int height, Box *box)
{
    std::vector<InMask> in(list.items.size(), MaskNone);
    std::vector<size_t> run = LongestDotRun(list, plans);
    *box = run.size() >= 64 ? PrepareMask(list, run, plans, width, height) : NoBox;
    if (IsEmpty(*box)) return in;
    for (size_t n : run) in[n] = MaskRest;
    in[run[0]] = MaskFirst;
    return in;
}

// The frame's outline segments and stamp quads, in the order of the list, uploaded at once.
std::vector<OwnRange> CollectOwnVertices(const List &list, const std::vector<ItemPlan> &plans,
                                         const std::vector<InMask> &inMask, Box maskBox)
{
    std::vector<OwnRange> ranges(list.items.size());
    BeginOwnVertices(PictureWidth(), PictureHeight());
    for (size_t n = 0; n < list.items.size(); n++) {
        const Item &i = list.items[n];
        if (!plans[n].drawn || inMask[n] == MaskRest) continue;
        if (inMask[n] == MaskFirst) {
            ranges[n].from = OwnQuadsEnd();
            MaskQuad(maskBox);
            ranges[n].to = OwnQuadsEnd();
        } else if (IsLine(i) && LineOwn(i)) {
            ranges[n].from = OwnLinesEnd();
            AddOwnLine(i.line.x0, i.line.y0, i.line.x1, i.line.y1);
            ranges[n].to = OwnLinesEnd();
        } else if (i.kind == canvas::ItemCircleLines && OutlineOwn(i)) {
            ranges[n].from = OwnLinesEnd();
            ForOutlineSegments(i, plans[n].clip, AddOwnLine);
            ranges[n].to = OwnLinesEnd();
        } else if (i.kind == canvas::ItemCircle && CircleOwn(i)) {
            ranges[n].from = OwnQuadsEnd();
            StampDot(i, *StampFor(i), Intersect(plans[n].clip, Box{1, 1, PictureWidth() - 1, PictureHeight() - 1}));
            ranges[n].to = OwnQuadsEnd();
        }
    }
    if (HaveOwnBuffers()) UploadOwnVertices();
    return ranges;
}

// ---- The pass over the list ----------------------------------------------------------------

enum Mode { ModeRaylib, ModePlain };

// The shapes of consecutive items in the own buffers, one colour and texture, not drawn yet.
struct OwnRun {
    bool open = false, quads = false;
    Color color = {};
    unsigned int texture = 0;
    OwnSprite sprite = {};
    OwnRange range;
};

struct Pass {
    int width, height;
    Box scissor;
    Mode mode = ModeRaylib;
    OwnRun run;
};

// Draws the run held back, after what raylib's batch holds from before it: everything held
// back goes to OpenGL before anything else is drawn.
void Close(Pass *p)
{
    if (!p->run.open) return;
    rlDrawRenderBatchActive();
    const OwnRun &r = p->run;
    if (r.quads) DrawOwnQuads(r.range.from, r.range.to, r.texture, r.color, r.sprite);
    else DrawOwnLines(r.range.from, r.range.to, r.color);
    p->run.open = false;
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
    else BeginShaderMode(plainShader);
    if (mode == ModeRaylib) rlEnableColorBlend();
    else rlDisableColorBlend();
    p->mode = mode;
}

Mode ShapeMode(Color c) { return IsOpaque(c) ? ModePlain : ModeRaylib; }

// Ready for a shape of this colour drawn by raylib's own call.
void ForRaylibCall(Pass *p, Color c)
{
    SetMode(p, ShapeMode(c));
    Close(p);
}

// Adds an item's vertices of the own buffers to the run, or starts a new run: opaque shapes,
// blending off.
void AddToRun(Pass *p, bool quads, Color color, unsigned int texture, OwnRange range, OwnSprite sprite = {})
{
    SetMode(p, ModePlain);
    OwnRun &r = p->run;
    if (r.open && (r.quads != quads || !SameColor(r.color, color) || r.texture != texture || !(r.range.to == range.from)))
        Close(p);
    if (!r.open) r = OwnRun{true, quads, color, texture, sprite, range};
    r.range.to = range.to;
}

void Line(Pass *p, const Item &i, OwnRange range)
{
    if (LineOwn(i)) {
        AddToRun(p, false, i.color, 0, range);
        return;
    }
    ForRaylibCall(p, i.color);
    const auto &l = i.line;
    if (i.kind == canvas::ItemLine) ::DrawLine((int)l.x0, (int)l.y0, (int)l.x1, (int)l.y1, i.color);
    else ::DrawLineV(Vector2{l.x0, l.y0}, Vector2{l.x1, l.y1}, i.color);
}

void Outline(Pass *p, const Item &i, OwnRange range)
{
    if (OutlineOwn(i)) {
        AddToRun(p, false, i.color, 0, range);
        return;
    }
    ForRaylibCall(p, i.color);
    ::DrawCircleLines((int)i.circle.x, (int)i.circle.y, i.circle.radius, i.color);
}

// A rectangle, without the hole that a later opaque rectangle paints anyway: then as the
// strips around the hole, each on whole pixels as the rectangle is.
void Rect(Pass *p, const Item &i, Box hole)
{
    ForRaylibCall(p, i.color);
    if (IsEmpty(hole)) {
        const auto &r = i.rectangle;
        if (i.kind == canvas::ItemRectangle) ::DrawRectangle((int)r.x, (int)r.y, (int)r.width, (int)r.height, i.color);
        else ::DrawRectangleRec(Rectangle{r.x, r.y, r.width, r.height}, i.color);
        return;
    }
    const auto &r = i.rectangle;
    Box b = {(int)r.x, (int)r.y, (int)(r.x + r.width), (int)(r.y + r.height)};
    const Box strips[4] = {{b.x0, b.y0, b.x1, hole.y0},
                           {b.x0, hole.y1, b.x1, b.y1},
                           {b.x0, hole.y0, hole.x0, hole.y1},
                           {hole.x1, hole.y0, b.x1, hole.y1}};
    for (Box s : strips)
        if (!IsEmpty(s)) ::DrawRectangle(s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0, i.color);
}

void Circle(Pass *p, const Item &i, OwnRange range)
{
    if (CircleOwn(i)) {
        const Stamp &s = *StampFor(i);
        AddToRun(p, true, i.color, s.target.texture.id, range, StampSprite(s));
        return;
    }
    ForRaylibCall(p, i.color);
    ::DrawCircle((int)i.circle.x, (int)i.circle.y, i.circle.radius, i.color);
}

}  // namespace

void DrawListFast(const List &list)
{
    static unsigned int frame = 0;
    frame++;
    LoadShaders();
    OutlineTable();

    Pass p;
    p.width = PictureWidth();
    p.height = PictureHeight();
    Box window = {0, 0, p.width, p.height};
    p.scissor = window;
    std::vector<ItemPlan> plans = PlanList(list, p.width, p.height);
    // The first items may be drawn as one picture (with their plans); the rest of the pass
    // leaves them out.
    size_t layer = LayerItems(list, plans, p.width, p.height);
    std::vector<ItemPlan> layerPlans(plans.begin(), plans.begin() + (long)layer);
    for (size_t n = 0; n < layer; n++) plans[n].drawn = false;

    // Stamps are drawn first: drawing into their textures later would break up the frame.
    if (HaveShaders())
        for (size_t n = 0; n < list.items.size(); n++)
            if (list.items[n].kind == canvas::ItemCircle && plans[n].drawn && IsOpaque(list.items[n].color))
                PrepareStamp(list.items[n].circle.radius, frame);
    Box maskBox;
    std::vector<InMask> inMask = PlanMask(list, plans, p.width, p.height, &maskBox);
    std::vector<OwnRange> own = CollectOwnVertices(list, plans, inMask, maskBox);
    if (layer > 0) DrawLayer(list, layerPlans, p.width, p.height);

    for (size_t n = 0; n < list.items.size(); n++) {
        const Item &i = list.items[n];
        const ItemPlan &plan = plans[n];
        if (!plan.drawn || inMask[n] == MaskRest) continue;
        if (inMask[n] == MaskFirst) {  // the dots' scissors are in the mask
            SetScissor(&p, window);
            AddToRun(&p, true, i.color, MaskTexture(), own[n]);
            continue;
        }
        if (i.kind == canvas::ItemClear) {
            // Flushed first: raylib would draw what its batch still holds after the clear,
            // but a frame clears before it draws anything.
            SetScissor(&p, window);
            Close(&p);
            rlDrawRenderBatchActive();
            ::ClearBackground(i.color);
            continue;
        }
        SetScissor(&p, plan.clip);
        switch (i.kind) {
        case canvas::ItemLine:
        case canvas::ItemLineV: Line(&p, i, own[n]); break;
        case canvas::ItemCircleLines: Outline(&p, i, own[n]); break;
        case canvas::ItemCircle: Circle(&p, i, own[n]); break;
        case canvas::ItemRectangle:
        case canvas::ItemRectangleRec: Rect(&p, i, plan.hole); break;
        case canvas::ItemText: {
            const canvas::Text &t = list.texts[(size_t)i.textIndex];
            SetMode(&p, ModeRaylib);
            Close(&p);
            ::DrawTextEx(t.font, t.text.c_str(), Vector2{i.text.x, i.text.y}, i.text.size, i.text.spacing, i.color);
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
    UnloadMask();
    UnloadLayer();
    UnloadOwnBuffers();
    if (IsOwnShader(plainShader)) UnloadShader(plainShader);
    plainShader = Shader{};
    shadersTried = false;
}
