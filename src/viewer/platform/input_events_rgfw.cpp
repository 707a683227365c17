// Input events from raylib 6.0's RGFW window layer (X11 and Windows), which calls a function
// for each key, mouse button and pointer event as it reads them, in order, and raylib leaves
// those unused. Reached by their names in the library; a raylib built on another window
// layer has no such names, and the events come from raylib's per-frame state instead.
// (src/draw/fast/mirrored_rules.h lists this with the other rules read from raylib's source.)
// SPDX-License-Identifier: Zlib
#include "input_events.h"

namespace {

InputEvent heard[MaxInputEvents];
int heardCount = 0;
bool listening = false;

}  // namespace

#if RAYLIB_VERSION_MAJOR == 6 && RAYLIB_VERSION_MINOR == 0
namespace {

// RGFW's codes (RGFW_key in RGFW.h) of the keys the programs take: Tab and Escape are their
// ASCII codes, F1 follows Delete (127), and the modifiers and the cursor block follow F25.
enum RgfwKey : unsigned char {
    RgfwTab = 9, RgfwEscape = 27, RgfwF12 = 139, RgfwShiftL = 154, RgfwControlL = 155, RgfwShiftR = 158,
    RgfwControlR = 159, RgfwUp = 162, RgfwDown = 163, RgfwLeft = 164, RgfwRight = 165, RgfwEnd = 168,
    RgfwHome = 169, RgfwPageUp = 170, RgfwPageDown = 171
};

// Each with raylib's name for it (rcore_desktop_rgfw.c's table); the other keys are not passed on.
struct KeyName {
    RgfwKey rgfw;
    int raylib;
};
const KeyName Keys[] = {
    {RgfwTab, KEY_TAB}, {RgfwEscape, KEY_ESCAPE}, {RgfwF12, KEY_F12}, {RgfwShiftL, KEY_LEFT_SHIFT},
    {RgfwControlL, KEY_LEFT_CONTROL}, {RgfwShiftR, KEY_RIGHT_SHIFT}, {RgfwControlR, KEY_RIGHT_CONTROL},
    {RgfwUp, KEY_UP}, {RgfwDown, KEY_DOWN}, {RgfwLeft, KEY_LEFT}, {RgfwRight, KEY_RIGHT}, {RgfwEnd, KEY_END},
    {RgfwHome, KEY_HOME}, {RgfwPageUp, KEY_PAGE_UP}, {RgfwPageDown, KEY_PAGE_DOWN},
};
// RGFW's left, middle and right buttons.
const int Buttons[] = {MOUSE_BUTTON_LEFT, MOUSE_BUTTON_MIDDLE, MOUSE_BUTTON_RIGHT};

float scale = 1;
Vector2 pointer = {0, 0};  // in the picture's coordinates

void Hear(InputKind kind, int code)
{
    if (heardCount < MaxInputEvents) heard[heardCount++] = InputEvent{kind, code, pointer, 0};
}

// The callbacks' records (RGFW's window, u8 codes and booleans) as they are passed.
using KeyFunction = void (*)(void *window, unsigned char key, unsigned char mod, unsigned char repeat,
                             unsigned char pressed);
using ButtonFunction = void (*)(void *window, unsigned char button, unsigned char pressed);
using PointerFunction = void (*)(void *window, int x, int y, float vectorX, float vectorY);

}  // namespace

extern "C" __attribute__((weak)) KeyFunction RGFW_setKeyCallback(KeyFunction function);
extern "C" __attribute__((weak)) ButtonFunction RGFW_setMouseButtonCallback(ButtonFunction function);
extern "C" __attribute__((weak)) PointerFunction RGFW_setMousePosCallback(PointerFunction function);

namespace {

// A key held down repeats as presses marked so (X11's auto-repeat, Windows' WM_KEYDOWN while
// down): none is a new press.
void OnKey(void *, unsigned char key, unsigned char, unsigned char repeat, unsigned char pressed)
{
    if (pressed && repeat) return;
    for (const KeyName &k : Keys)
        if (k.rgfw == key) Hear(pressed ? InputKind::KeyDown : InputKind::KeyUp, k.raylib);
}

void OnButton(void *, unsigned char button, unsigned char pressed)
{
    if (button < sizeof Buttons / sizeof Buttons[0])
        Hear(pressed ? InputKind::ButtonDown : InputKind::ButtonUp, Buttons[button]);
}

// As raylib takes the pointer's place for GetMousePosition.
void OnPointer(void *, int x, int y, float, float) { pointer = Vector2{(float)x * scale, (float)y * scale}; }

}  // namespace

void ListenForInput(float mouseScale)
{
    scale = mouseScale;
    pointer = GetMousePosition();
    if (&RGFW_setKeyCallback == nullptr || &RGFW_setMouseButtonCallback == nullptr ||
        &RGFW_setMousePosCallback == nullptr)
        return;
    RGFW_setKeyCallback(OnKey);
    RGFW_setMouseButtonCallback(OnButton);
    RGFW_setMousePosCallback(OnPointer);
    listening = true;
}
#else
void ListenForInput(float) {}
#endif

int TakeInputEvents(InputEvent *events, int max)
{
    if (!listening) return InputFromFrameState(events, max);
    int count = heardCount < max ? heardCount : max;
    for (int i = 0; i < count; i++) events[i] = heard[i];
    heardCount = 0;
    return count;
}
