// The drawing layer's two ways in: straight to raylib, or into the open list.
// SPDX-License-Identifier: Zlib
#include "canvas.h"

#include <cstring>

namespace canvas {

// Each drawing function below tests listOpen: closed, it forwards its arguments to raylib at once;
// open, it appends one Item through Add. BeginList empties this one shared list and EndList
// returns a reference to it, not a copy, so a caller comparing two frames must copy the first
// before the next BeginList.
static List list;
static bool listOpen = false;

long List::count(ItemKind kind) const
{
    long n = 0;
    for (const Item &i : items) n += i.kind == kind;
    return n;
}

// Items are compared byte for byte: every byte of one is set when it is added (the numbers
// fill the whole union, and the record has no padding), so equal bytes draw equal pixels.
static_assert(sizeof(Item) == sizeof(ItemKind) + sizeof(RectangleNumbers) + sizeof(Color) + sizeof(int),
              "an item without padding");

// Glyph and rectangle tables are compared by address, not content: the same font loaded twice
// counts as two.
static bool SameFont(const Font &a, const Font &b)
{
    return a.texture.id == b.texture.id && a.baseSize == b.baseSize && a.glyphCount == b.glyphCount &&
           a.glyphs == b.glyphs && a.recs == b.recs;
}

// Bitwise equality is stricter than equality of numbers: 0.0f and -0.0f differ here.
bool SameDrawing(const List &a, const List &b)
{
    if (a.items.size() != b.items.size() || a.texts.size() != b.texts.size()) return false;
    // An empty vector's data() may be null, which memcmp must not be given even for zero bytes.
    if (!a.items.empty() && std::memcmp(a.items.data(), b.items.data(), a.items.size() * sizeof(Item)) != 0)
        return false;
    for (size_t i = 0; i < a.texts.size(); i++)
        if (a.texts[i].text != b.texts[i].text || !SameFont(a.texts[i].font, b.texts[i].font)) return false;
    return true;
}

void BeginList()
{
    list.items.clear();
    list.texts.clear();
    listOpen = true;
}

const List &EndList()
{
    listOpen = false;
    return list;
}

// The four numbers initialise the union's first member, line, and are read back through any view.
// Items without text keep index -1.
static void Add(ItemKind kind, float a, float b, float c, float d, Color color, int textIndex = -1)
{
    list.items.push_back(Item{kind, {{a, b, c, d}}, color, textIndex});
}

void ClearBackground(Color color)
{
    if (listOpen) Add(ItemClear, 0, 0, 0, 0, color);
    else ::ClearBackground(color);
}

void DrawLine(int startPosX, int startPosY, int endPosX, int endPosY, Color color)
{
    // Floats hold whole numbers exactly up to 16777216; 16777217 would be stored as 16777216.
    if (listOpen) Add(ItemLine, (float)startPosX, (float)startPosY, (float)endPosX, (float)endPosY, color);
    else ::DrawLine(startPosX, startPosY, endPosX, endPosY, color);
}

void DrawLineV(Vector2 startPos, Vector2 endPos, Color color)
{
    if (listOpen) Add(ItemLineV, startPos.x, startPos.y, endPos.x, endPos.y, color);
    else ::DrawLineV(startPos, endPos, color);
}

void DrawCircleLines(int centerX, int centerY, float radius, Color color)
{
    // Circles have no fourth number, but SameDrawing compares its bytes, so it is always 0.
    if (listOpen) Add(ItemCircleLines, (float)centerX, (float)centerY, radius, 0, color);
    else ::DrawCircleLines(centerX, centerY, radius, color);
}

void DrawCircle(int centerX, int centerY, float radius, Color color)
{
    if (listOpen) Add(ItemCircle, (float)centerX, (float)centerY, radius, 0, color);
    else ::DrawCircle(centerX, centerY, radius, color);
}

void DrawRectangle(int posX, int posY, int width, int height, Color color)
{
    if (listOpen) Add(ItemRectangle, (float)posX, (float)posY, (float)width, (float)height, color);
    else ::DrawRectangle(posX, posY, width, height, color);
}

void DrawRectangleRec(Rectangle rec, Color color)
{
    if (listOpen) Add(ItemRectangleRec, rec.x, rec.y, rec.width, rec.height, color);
    else ::DrawRectangleRec(rec, color);
}

void DrawTextEx(Font font, const char *text, Vector2 position, float fontSize, float spacing, Color tint)
{
    if (!listOpen) {
        ::DrawTextEx(font, text, position, fontSize, spacing, tint);
        return;
    }
    // The text goes in before its item, so its index is size - 1: the first text gets 0. The
    // string copy needs a non-null text.
    list.texts.push_back(Text{text, font});
    Add(ItemText, position.x, position.y, fontSize, spacing, tint, (int)list.texts.size() - 1);
}

}  // namespace canvas
