// The drawing layer between the picture's code and raylib. The scene and the controls say
// what to draw through the functions below, which take raylib's arguments. Outside a
// list they are raylib's own calls, one per primitive (the straightforward form). While a
// list is open they are collected in it, in order, and a renderer (fast_draw.h) decides
// how they reach OpenGL.
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>
#include <vector>

#include "raylib.h"

namespace canvas {

enum ItemKind { ItemClear, ItemLine, ItemLineV, ItemCircleLines, ItemCircle, ItemRectangle, ItemRectangleRec, ItemText,
                ItemKinds };

// One primitive with raylib's arguments. Whole-number arguments are kept as floats, exactly
// as raylib turns them into vertices. Its numbers are read under the name of its kind; all
// four views share their leading floats, so any view reads the same numbers.
struct LineNumbers { float x0, y0, x1, y1; };           // lines: start and end
struct CircleNumbers { float x, y, radius; };           // circles and outlines: centre and radius
struct RectangleNumbers { float x, y, width, height; }; // rectangles, and the four numbers of any kind
struct TextNumbers { float x, y, size, spacing; };      // texts: position, font size and spacing

struct Item {
    ItemKind kind;
    union {
        LineNumbers line;
        CircleNumbers circle;
        RectangleNumbers rectangle;
        TextNumbers text;
    };
    Color color;
    int textIndex;  // texts: index into List::texts
};

// A text item's own string (copied: callers hand in raylib's short-lived TextFormat
// buffers) and its font.
struct Text {
    std::string text;
    Font font;
};

// A frame's primitives in the order they were drawn.
struct List {
    std::vector<Item> items;
    std::vector<Text> texts;
    long count(ItemKind kind) const;
};

// True when two lists draw the same: the same items with the same numbers, colours and
// texts in the same fonts, in the same order.
bool SameDrawing(const List &a, const List &b);

// Starts collecting: until EndList, the calls below add to the list instead of drawing.
void BeginList();
// Stops collecting and hands over what was collected; it stays valid until the next BeginList.
const List &EndList();

void ClearBackground(Color color);
void DrawLine(int startPosX, int startPosY, int endPosX, int endPosY, Color color);
void DrawLineV(Vector2 startPos, Vector2 endPos, Color color);
void DrawCircleLines(int centerX, int centerY, float radius, Color color);
void DrawCircle(int centerX, int centerY, float radius, Color color);
void DrawRectangle(int posX, int posY, int width, int height, Color color);
void DrawRectangleRec(Rectangle rec, Color color);
void DrawTextEx(Font font, const char *text, Vector2 position, float fontSize, float spacing, Color tint);

}  // namespace canvas
