// Stand-in definitions of the raylib functions our code calls. Each drawing call is
// recorded; window size and mouse come from the recorder.
// SPDX-License-Identifier: Zlib
#include <cstdarg>
#include <cstdio>

#include "recorder.h"

// Drawing functions end in Record, which counts a call and may also store it, while the window,
// mouse, key and time functions answer from fields of this one global. A test therefore sets the
// fields first, runs the drawing code and then reads the counts or stored calls back. Since all
// tests share it, whatever one leaves set is seen by the next.
Recorder rec;

// Forgets the drawing calls but leaves keep, window, mouse, keys and time alone, so it can be
// called between frames in mid-interaction.
void Recorder::clear()
{
    calls.clear();
    for (long &c : counts) c = 0;
}

// Leaves keep as it was; a test that turned it off has to turn it on again itself.
void Recorder::reset(int width, int height)
{
    clear();
    screenWidth = width;
    screenHeight = height;
    mouse = {-100, -100};
    buttonDown = buttonPressed = buttonReleased = false;
    keysPressed.clear();
    // The read position must go back along with the list: after three presses were read, a new
    // list of two would otherwise look used up (3 >= 2).
    keysQueued = 0;
    keysDown.clear();
    time = 0;
}

// Gives copies in drawing order. With keep off it is empty even where counts shows calls.
std::vector<DrawCall> Recorder::of(CallKind kind) const
{
    std::vector<DrawCall> out;
    for (const DrawCall &c : calls)
        if (c.kind == kind) out.push_back(c);
    return out;
}

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

static void Record(CallKind kind, double a, double b, double c, double d, Color color, const char *text = "")
{
    // Counted before keep is looked at, so sweeps get their totals without storing anything.
    rec.counts[kind]++;
    if (rec.keep) rec.calls.push_back(DrawCall{kind, a, b, c, d, color, text});
}

void DrawLine(int startPosX, int startPosY, int endPosX, int endPosY, Color color)
{
    Record(CallLine, startPosX, startPosY, endPosX, endPosY, color);
}
void DrawLineV(Vector2 startPos, Vector2 endPos, Color color)
{
    Record(CallLineV, startPos.x, startPos.y, endPos.x, endPos.y, color);
}
void DrawCircle(int centerX, int centerY, float radius, Color color)
{
    Record(CallCircle, centerX, centerY, radius, 0, color);
}
void DrawCircleLines(int centerX, int centerY, float radius, Color color)
{
    Record(CallCircleLines, centerX, centerY, radius, 0, color);
}
void DrawRectangle(int posX, int posY, int width, int height, Color color)
{
    Record(CallRectangle, posX, posY, width, height, color);
}
void DrawRectangleRec(Rectangle r, Color color) { Record(CallRectangleRec, r.x, r.y, r.width, r.height, color); }
// The font and the spacing are dropped, so tests cannot check them.
void DrawTextEx(Font, const char *text, Vector2 position, float fontSize, float, Color tint)
{
    Record(CallText, position.x, position.y, fontSize, 0, tint, text);
}
void ClearBackground(Color color) { Record(CallClear, 0, 0, 0, 0, color); }
void BeginDrawing(void) { Record(CallBegin, 0, 0, 0, 0, Color{0, 0, 0, 0}); }

// The glyph widths of raylib's default font for the characters ' ' to '~' (its size is 10
// and it gives no advances), so that texts are measured as on screen.
static const int DefaultGlyphWidths[95] = {
    3, 1, 4, 6, 5, 7, 6, 2, 3, 3, 5, 5, 2, 4, 1, 7, 5, 2, 5, 5, 5, 5, 5, 5, 5, 5, 1, 1, 3, 4, 3, 6,
    7, 6, 6, 6, 6, 6, 6, 6, 6, 3, 5, 6, 5, 7, 6, 6, 6, 6, 6, 6, 7, 6, 7, 7, 6, 6, 6, 2, 7, 2, 3, 5,
    2, 5, 5, 5, 5, 5, 4, 5, 5, 1, 2, 5, 2, 5, 5, 5, 5, 5, 5, 5, 4, 5, 5, 5, 5, 5, 5, 3, 1, 3, 4};

Font GetFontDefault(void)
{
    // Static because the returned Font holds pointers to these arrays; every Font returned shares
    // them.
    static GlyphInfo glyphs[95];
    static Rectangle recs[95];
    for (int i = 0; i < 95; i++) {
        glyphs[i].value = ' ' + i;
        recs[i].width = (float)DefaultGlyphWidths[i];
        recs[i].height = 10;
    }
    Font font = {};
    font.baseSize = 10;
    font.glyphCount = 95;
    font.glyphs = glyphs;
    font.recs = recs;
    return font;
}

int GetGlyphIndex(Font font, int codepoint)
{
    for (int i = 0; i < font.glyphCount; i++)
        if (font.glyphs[i].value == codepoint) return i;
    // 63 - 32 = 31, the index of the question mark in a font that starts at the space.
    return '?' - ' ';
}

// The stand-in's texts are plain ASCII: one byte a character.
int GetCodepointNext(const char *text, int *codepointSize)
{
    *codepointSize = 1;
    // Through unsigned char, a byte above 127 does not turn negative. The terminator gives 0 with
    // size 1, so the caller has to stop there.
    return (unsigned char)text[0];
}

int GetScreenWidth(void) { return rec.screenWidth; }
int GetScreenHeight(void) { return rec.screenHeight; }
Vector2 GetMousePosition(void) { return rec.mouse; }
bool IsMouseButtonDown(int button) { return button == MOUSE_BUTTON_LEFT && rec.buttonDown; }
bool IsMouseButtonPressed(int button) { return button == MOUSE_BUTTON_LEFT && rec.buttonPressed; }
bool IsMouseButtonReleased(int button) { return button == MOUSE_BUTTON_LEFT && rec.buttonReleased; }

// The presses of the frame in order, each given once.
int GetKeyPressed(void)
{
    if (rec.keysQueued >= rec.keysPressed.size()) return 0;
    return rec.keysPressed[rec.keysQueued++];
}
bool IsKeyDown(int key)
{
    for (int k : rec.keysDown)
        if (k == key) return true;
    return false;
}
double GetTime(void) { return rec.time; }

const char *TextFormat(const char *text, ...)
{
    // Four buffers taken in turn: a result lasts until the fourth call after it, and text beyond
    // 511 characters is cut off.
    static char buffers[4][512];
    static int next = 0;
    char *out = buffers[next];
    next = (next + 1) % 4;
    va_list args;
    va_start(args, text);
    std::vsnprintf(out, sizeof buffers[0], text, args);
    va_end(args);
    return out;
}
