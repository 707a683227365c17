// A web page's input events: emscripten's html5 callbacks on the canvas (and, for keys, on the
// page) hand over each mouse button, finger and key event as the browser fires it, in order,
// so that a tap (a finger's, or the mouse's press and release within one animation frame)
// acts as a press held across frames does. Places are the picture's: a mouse event's as
// emscripten's GLFW maps it into the canvas' backing store (devicePixelRatio times its CSS
// size), a finger's as raylib's touch callback does, then divided by the page's scale as
// SetMouseScale does (window_web.cpp).
// The slider keys never come here: the page hands them over by itself (window_web.cpp), and
// stops them before the canvas sees them.
// SPDX-License-Identifier: Zlib
#include <emscripten/html5.h>

#include <cstring>

#include "input_events.h"
#include "picture_scale.h"

namespace {

const char Canvas[] = "#canvas";

InputEvent heard[MaxInputEvents];
int heardCount = 0;
Vector2 pointer = {0, 0};  // in the picture's coordinates
int finger = -1;           // the touch that holds the button, by its identifier; -1: none

void Hear(InputKind kind, int code, Vector2 at)
{
    if (heardCount < MaxInputEvents) heard[heardCount++] = InputEvent{kind, code, at, 0};
}

// The canvas' CSS size as the page lays it out; false while it has none.
bool CssSize(double *width, double *height)
{
    return emscripten_get_element_css_size(Canvas, width, height) == EMSCRIPTEN_RESULT_SUCCESS && *width > 0 &&
           *height > 0;
}

float MouseScale() { return 1.0f / (float)PictureScale(); }

// As GLFW scales the CSS pixels to the backing store's, in doubles, before raylib takes them
// as floats.
Vector2 MousePlace(const EmscriptenMouseEvent &e)
{
    double cssWidth, cssHeight;
    int width, height;
    if (!CssSize(&cssWidth, &cssHeight) ||
        emscripten_get_canvas_element_size(Canvas, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS)
        return pointer;
    return Vector2{(float)(e.targetX * ((double)width / cssWidth)) * MouseScale(),
                   (float)(e.targetY * ((double)height / cssHeight)) * MouseScale()};
}

// As raylib's touch callback scales them, in floats, to the window's size.
Vector2 TouchPlace(const EmscriptenTouchPoint &t)
{
    double cssWidth, cssHeight;
    if (!CssSize(&cssWidth, &cssHeight)) return pointer;
    Vector2 at = {(float)t.targetX, (float)t.targetY};
    at.x *= (float)GetScreenWidth() / (float)cssWidth;
    at.y *= (float)GetScreenHeight() / (float)cssHeight;
    return Vector2{at.x * MouseScale(), at.y * MouseScale()};
}

// The DOM's buttons (left, middle, right) as raylib's.
const int Buttons[] = {MOUSE_BUTTON_LEFT, MOUSE_BUTTON_MIDDLE, MOUSE_BUTTON_RIGHT};

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent *e, void *)
{
    pointer = MousePlace(*e);
    bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if ((down || type == EMSCRIPTEN_EVENT_MOUSEUP) && e->button < 3)
        Hear(down ? InputKind::ButtonDown : InputKind::ButtonUp, Buttons[e->button], pointer);
    return EM_FALSE;  // the browser and GLFW see it as before
}

// The first finger down holds the left button until it leaves; the others only move.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent *e, void *)
{
    for (int i = 0; i < e->numTouches; i++) {
        const EmscriptenTouchPoint &t = e->touches[i];
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && finger < 0) {
            finger = t.identifier;
            pointer = TouchPlace(t);
            Hear(InputKind::ButtonDown, MOUSE_BUTTON_LEFT, pointer);
        } else if (t.identifier == finger) {
            pointer = TouchPlace(t);
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) continue;
            finger = -1;
            Hear(InputKind::ButtonUp, MOUSE_BUTTON_LEFT, pointer);
        }
    }
    return EM_FALSE;
}

// The keys the programs take, by the DOM's code (the key's place, as RGFW's codes are), with
// raylib's name for each.
struct KeyName {
    const char *code;
    int raylib;
};
const KeyName Keys[] = {
    {"Tab", KEY_TAB}, {"Escape", KEY_ESCAPE}, {"F12", KEY_F12}, {"ShiftLeft", KEY_LEFT_SHIFT},
    {"ShiftRight", KEY_RIGHT_SHIFT}, {"ControlLeft", KEY_LEFT_CONTROL}, {"ControlRight", KEY_RIGHT_CONTROL},
    {"ArrowUp", KEY_UP}, {"ArrowDown", KEY_DOWN}, {"ArrowLeft", KEY_LEFT}, {"ArrowRight", KEY_RIGHT},
    {"Home", KEY_HOME}, {"End", KEY_END}, {"PageUp", KEY_PAGE_UP}, {"PageDown", KEY_PAGE_DOWN},
};

constexpr int KeyCount = sizeof Keys / sizeof Keys[0];
bool keyDown[KeyCount] = {};  // as the events so far tell

// A key held down repeats as presses marked so: none is a new press.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent *e, void *)
{
    bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down && e->repeat) return EM_FALSE;
    for (int i = 0; i < KeyCount; i++)
        if (std::strcmp(e->code, Keys[i].code) == 0) {
            keyDown[i] = down;
            Hear(down ? InputKind::KeyDown : InputKind::KeyUp, Keys[i].raylib, pointer);
        }
    return EM_FALSE;
}

// A page that loses the focus hears no more of its keys: those down are let go there, so
// that a Control held while the user went to another tab does not hold on.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent *, void *)
{
    for (int i = 0; i < KeyCount; i++)
        if (keyDown[i]) {
            keyDown[i] = false;
            Hear(InputKind::KeyUp, Keys[i].raylib, pointer);
        }
    return EM_FALSE;
}

}  // namespace

// The page's scale changes with the window (window_web.cpp): it is read at each event instead.
void ListenForInput(float)
{
    pointer = GetMousePosition();
    emscripten_set_mousedown_callback(Canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(Canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(Canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(Canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(Canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(Canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(Canvas, nullptr, EM_TRUE, OnTouch);
    // Keys anywhere on the page, as GLFW hears them: F12 with the focus on a button still counts.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur);  // the page's own
}

int TakeInputEvents(InputEvent *events, int max)
{
    int count = heardCount < max ? heardCount : max;
    for (int i = 0; i < count; i++) events[i] = heard[i];
    heardCount = 0;
    return count;
}
