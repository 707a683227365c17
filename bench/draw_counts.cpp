// Link-time wrappers (-Wl,--wrap=...) around the raylib drawing calls our code makes: each
// counts the call and hands it on to raylib unchanged.
#include "draw_counts.h"

#include "raylib.h"

// Keeps one running total per wrapped function, indexed by CountedCall and starting at zero;
// nothing here resets them, so the count for one frame is the difference between two readings.
long drawCounts[CountedKinds] = {};

extern "C" {
// With --wrap the linker binds each __real_ name to raylib's own function; a wrapper calling plain
// DrawLine instead would land back in itself and recurse without end.
void __real_DrawLine(int, int, int, int, Color);
void __real_DrawLineV(Vector2, Vector2, Color);
void __real_DrawCircle(int, int, float, Color);
void __real_DrawCircleLines(int, int, float, Color);
void __real_DrawRectangle(int, int, int, int, Color);
void __real_DrawRectangleRec(Rectangle, Color);
void __real_DrawTextEx(Font, const char *, Vector2, float, float, Color);

void __wrap_DrawLine(int x0, int y0, int x1, int y1, Color c)
{
    drawCounts[CountLine]++;
    __real_DrawLine(x0, y0, x1, y1, c);
}
void __wrap_DrawLineV(Vector2 a, Vector2 b, Color c)
{
    drawCounts[CountLineV]++;
    __real_DrawLineV(a, b, c);
}
void __wrap_DrawCircle(int x, int y, float r, Color c)
{
    drawCounts[CountCircle]++;
    __real_DrawCircle(x, y, r, c);
}
void __wrap_DrawCircleLines(int x, int y, float r, Color c)
{
    drawCounts[CountCircleLines]++;
    __real_DrawCircleLines(x, y, r, c);
}
void __wrap_DrawRectangle(int x, int y, int w, int h, Color c)
{
    drawCounts[CountRectangle]++;
    __real_DrawRectangle(x, y, w, h, c);
}
void __wrap_DrawRectangleRec(Rectangle r, Color c)
{
    drawCounts[CountRectangleRec]++;
    __real_DrawRectangleRec(r, c);
}
// Adds one per call whatever the length of the string, so CountText tells how many texts were
// drawn, not how many glyphs.
void __wrap_DrawTextEx(Font f, const char *t, Vector2 p, float s, float sp, Color c)
{
    drawCounts[CountText]++;
    __real_DrawTextEx(f, t, p, s, sp, c);
}
}
