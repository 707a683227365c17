// Slider and panel in the default light style. A slider that is pressed holds the mouse
// until the button is released; meanwhile the other sliders ignore it. The button's events
// of a frame are gone through by each slider on its own: every press lands on the slider
// under it (no slider holds while the button is up), and every release ends the hold.
// SPDX-License-Identifier: Zlib
#include "gui.h"

#include "canvas.h"

enum ControlLook { LookNormal, LookFocused, LookPressed };

// Colours of the default style, by look: normal, hovered, held.
static const Color SliderBorder[3] = {{0x83, 0x83, 0x83, 255}, {0x5b, 0xb2, 0xd9, 255}, {0x04, 0x92, 0xc7, 255}};
static const Color KnobColor[3] = {{0x97, 0xe8, 0xff, 255}, {0x6c, 0x9b, 0xbc, 255}, {0x36, 0x8b, 0xaf, 255}};
static const Color LabelColor[3] = {{0x68, 0x68, 0x68, 255}, {0x6c, 0x9b, 0xbc, 255}, {0x36, 0x8b, 0xaf, 255}};
static const Color BaseColor = {0xc9, 0xc9, 0xc9, 255};
static const Color PanelBorder = {0x90, 0xab, 0xb5, 255};
static const Color PanelBody = {0xf5, 0xf5, 0xf5, 255};

static const int KnobWidth = 16;
static const int TextSize = 10;
static const int TextSpacing = 1;
static const int TextPadding = 4;
static const int TitleHeight = 24;
static const int TitlePadding = 8;

// The look set by GuiSetState.
static ControlLook baseLook = LookNormal;

// The slider that holds the mouse, told apart by its bounds: at the end of the frame, as far
// as the sliders drawn so far tell, and at its start.
static bool holding = false;
static Rectangle heldBounds = {0, 0, 0, 0};
static bool heldBefore = false;
static Rectangle heldBeforeBounds = {0, 0, 0, 0};

// The frame's button events.
static const int MaxButtonEvents = 256;
static GuiButtonEvent buttonEvents[MaxButtonEvents];
static int buttonEventCount = 0;

static bool SameBounds(Rectangle a, Rectangle b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

static bool Inside(Vector2 p, Rectangle r)
{
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// A filled rectangle inside a 1-pixel border.
static void DrawBox(Rectangle r, Color border, Color fill)
{
    canvas::DrawRectangleRec(r, border);
    canvas::DrawRectangleRec(Rectangle{r.x + 1, r.y + 1, r.width - 2, r.height - 2}, fill);
}

// Width of a text as raygui measures it: each glyph's advance (its width where the font
// gives none) scaled to the text size, plus the spacing after every glyph, the last one's
// too, truncated to whole pixels. Right-aligned texts end where raygui ends them only with
// this width; raylib's MeasureTextEx leaves out the last spacing.
static int TextWidth(Font font, const char *text)
{
    float scale = (float)TextSize / (float)font.baseSize;
    float width = 0;
    for (int i = 0, size = 1; text[i] != '\0' && text[i] != '\n'; i += size) {
        int glyph = GetGlyphIndex(font, GetCodepointNext(&text[i], &size));
        int advance = font.glyphs[glyph].advanceX;
        width += (advance == 0 ? font.recs[glyph].width : (float)advance) * scale + (float)TextSpacing;
    }
    return (int)width;
}

// Text in the default font, vertically centred on r; alignRight puts its box's end at x.
static void DrawLabel(const char *text, float x, Rectangle r, bool alignRight, Color color)
{
    if (text == nullptr || text[0] == '\0') return;
    Font font = GetFontDefault();
    float left = alignRight ? x - (float)TextWidth(font, text) : x;
    float top = r.y + r.height / 2 - (float)TextSize / 2;
    canvas::DrawTextEx(font, text, Vector2{(float)(int)left, (float)(int)top}, (float)TextSize, (float)TextSpacing, color);
}

static void ClampValue(float *value, float minValue, float maxValue)
{
    if (!(*value >= minValue)) *value = minValue;  // also catches a value that is not a number
    else if (*value > maxValue) *value = maxValue;
}

// Follows the mouse's x while held; a bar no wider than the knob leaves the value alone.
static void SetFromMouse(Rectangle bounds, float mouseX, float *value, float minValue, float maxValue)
{
    if (bounds.width <= (float)KnobWidth) return;
    float half = (float)(KnobWidth / 2);
    *value = minValue + (maxValue - minValue) * (mouseX - (bounds.x + half)) / (bounds.width - (float)KnobWidth);
}

// The slider's hold through the frame's button events, then at the pointer's place now.
static ControlLook HandleSliderMouse(Rectangle bounds, float *value, float minValue, float maxValue)
{
    bool held = heldBefore && SameBounds(bounds, heldBeforeBounds);
    for (int i = 0; i < buttonEventCount; i++) {
        const GuiButtonEvent &e = buttonEvents[i];
        if (e.down) held = Inside(e.position, bounds);
        if (held) SetFromMouse(bounds, e.position.x, value, minValue, maxValue);
        if (!e.down) held = false;
    }
    Vector2 mouse = GetMousePosition();
    if (held) {
        holding = true;
        heldBounds = bounds;
        SetFromMouse(bounds, mouse.x, value, minValue, maxValue);
        return LookPressed;
    }
    if (holding) return LookNormal;  // another slider holds the mouse
    return Inside(mouse, bounds) ? LookFocused : LookNormal;
}

void GuiSetButtonEvents(const GuiButtonEvent *events, int count)
{
    heldBefore = holding;
    heldBeforeBounds = heldBounds;
    // After any event the hold is the last press's, which the slider under it takes up when
    // drawn; after a release nobody's, even where the holder's bounds are gone (a resize in the
    // middle of a drag).
    if (count > 0) holding = false;
    buttonEventCount = count < MaxButtonEvents ? count : MaxButtonEvents;
    for (int i = 0; i < buttonEventCount; i++) buttonEvents[i] = events[count - buttonEventCount + i];
}

int GuiSlider(Rectangle bounds, const char *textLeft, const char *textRight, float *value,
              float minValue, float maxValue)
{
    ControlLook look = HandleSliderMouse(bounds, value, minValue, maxValue);
    if (look == LookNormal) look = baseLook;
    ClampValue(value, minValue, maxValue);

    DrawBox(bounds, SliderBorder[look], BaseColor);

    // Knob centred on the value's position, kept inside the border.
    float knobX = bounds.x + (float)(int)((*value - minValue) / (maxValue - minValue) * (bounds.width - 2)) -
                  (float)(KnobWidth / 2);
    if (knobX + KnobWidth > bounds.x + bounds.width - 1) knobX = bounds.x + bounds.width - 1 - KnobWidth;
    if (knobX < bounds.x + 1) knobX = bounds.x + 1;
    canvas::DrawRectangleRec(Rectangle{knobX, bounds.y + 2, (float)KnobWidth, bounds.height - 4}, KnobColor[look]);

    DrawLabel(textLeft, bounds.x - TextPadding, bounds, true, LabelColor[look]);
    DrawLabel(textRight, bounds.x + bounds.width + TextPadding, bounds, false, LabelColor[look]);
    return 0;
}

int GuiSliderTextRoom(const char *text) { return TextWidth(GetFontDefault(), text) + TextPadding; }

void GuiSetState(int state)
{
    baseLook = state == STATE_FOCUSED ? LookFocused : state == STATE_PRESSED ? LookPressed : LookNormal;
}

int GuiGetState(void) { return (int)baseLook; }

int GuiPanel(Rectangle bounds, const char *text)
{
    Rectangle body = bounds;
    if (text != nullptr) {
        Rectangle title = {bounds.x, bounds.y, bounds.width, (float)TitleHeight};
        DrawBox(title, SliderBorder[LookNormal], BaseColor);
        DrawLabel(text, bounds.x + TitlePadding, title, false, LabelColor[LookNormal]);
        // The body starts on the title bar's last row.
        body.y += TitleHeight - 1;
        body.height -= TitleHeight - 1;
    }
    DrawBox(body, PanelBorder, PanelBody);
    return 0;
}
