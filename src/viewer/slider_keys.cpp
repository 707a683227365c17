// The sliders from the keyboard. A key press changes the hold at once, and queues its value
// change with the slider it was meant for; the frame applies the queue before it draws the
// sliders, so a value reached by keys is drawn and reaches the scene as a drag's does.
// SPDX-License-Identifier: Zlib
#include "slider_keys.h"

#include <cmath>

#include "frame_input.h"

namespace {

const int SliderCount = 3;

struct QueuedKey {
    int slider;
    int key;
};

// A value key held down repeats as on the desktops: after a delay, at a steady rate. raylib's
// RGFW backend reports no repeats (IsKeyPressedRepeat stays false), so they are timed here; a
// page gets the browser's own repeats through PressSliderKey.
const double RepeatDelay = 0.5, RepeatInterval = 1.0 / 30;

int held = NoSlider;
int repeating = 0;  // the value key last pressed, while it is held
double repeatAt = 0;
QueuedKey queue[64];
int queued = 0;
Vector2 lastMouse = {-1, -1};

bool IsValueKey(int key)
{
    switch (key) {
    case KEY_LEFT: case KEY_RIGHT: case KEY_DOWN: case KEY_UP:
    case KEY_PAGE_DOWN: case KEY_PAGE_UP: case KEY_HOME: case KEY_END:
        return true;
    default:
        return false;
    }
}

// The hold after a Tab (forward) or Shift+Tab.
int NextSlider(int from, bool backward, bool wrap)
{
    if (from == NoSlider) return backward ? SliderCount - 1 : 0;
    int next = from + (backward ? -1 : 1);
    if (next >= 0 && next < SliderCount) return next;
    if (!wrap) return NoSlider;
    return backward ? SliderCount - 1 : 0;
}

float *ValueOf(SliderValues *values, int slider)
{
    return slider == 0 ? &values->valueLambda : slider == 1 ? &values->valueD : &values->valueWinkel;
}

float KeyedValue(float value, int key, float min, float max)
{
    float tenth = (max - min) / 10;
    switch (key) {
    case KEY_LEFT: case KEY_DOWN: value -= 1; break;
    case KEY_RIGHT: case KEY_UP: value += 1; break;
    case KEY_PAGE_DOWN: value -= tenth; break;
    case KEY_PAGE_UP: value += tenth; break;
    case KEY_HOME: value = min; break;
    case KEY_END: value = max; break;
    default: break;
    }
    if (!(value >= min)) return min;  // also a value that was not a number
    return value > max ? max : value;
}

bool Inside(Vector2 p, Rectangle r)
{
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

int KeyboardSlider() { return held; }

bool PressSliderKey(int key, bool shift, bool wrap)
{
    if (key == KEY_TAB) {
        held = NextSlider(held, shift, wrap);
        return held != NoSlider;
    }
    if (!IsValueKey(key)) return false;
    if (held == NoSlider) held = 0;
    if (queued < (int)(sizeof queue / sizeof queue[0])) queue[queued++] = QueuedKey{held, key};
    return true;
}

void ReadSliderKeys()
{
    double now = GetTime();
    const FrameInput &input = FrameInputEvents();
    for (int n = 0; n < input.count; n++) {
        const InputEvent &e = input.events[n];
        if (e.kind != InputKind::KeyDown || (e.code != KEY_TAB && !IsValueKey(e.code))) continue;
        PressSliderKey(e.code, (e.modifiers & ModShift) != 0, true);  // Shift as it was at this key
        if (IsValueKey(e.code)) {
            repeating = e.code;
            repeatAt = now + RepeatDelay;
        }
    }
    if (repeating != 0 && !KeyHeld(repeating)) repeating = 0;
    if (repeating != 0 && now >= repeatAt) {
        PressSliderKey(repeating, false, true);
        repeatAt = now + RepeatInterval;
    }
}

double NextSliderKeyRepeat() { return repeating != 0 ? repeatAt : HUGE_VAL; }

void WatchMouseForSliderKeys(Rectangle band)
{
    Vector2 mouse = GetMousePosition();
    bool moved = mouse.x != lastMouse.x || mouse.y != lastMouse.y;
    lastMouse = mouse;
    bool pressed = false;
    const FrameInput &input = FrameInputEvents();
    for (int n = 0; n < input.count; n++) {
        const InputEvent &e = input.events[n];
        if (e.kind == InputKind::ButtonDown && e.code == MOUSE_BUTTON_LEFT && Inside(e.position, band)) pressed = true;
    }
    if ((moved && Inside(mouse, band)) || pressed) ReleaseSliderKeys();
}

void HoldSlider(int slider) { held = slider >= 0 && slider < SliderCount ? slider : NoSlider; }

void ReleaseSliderKeys() { held = NoSlider; }

void ApplySliderKeys(SliderValues *values)
{
    for (int i = 0; i < queued; i++) {
        float *value = ValueOf(values, queue[i].slider);
        *value = KeyedValue(*value, queue[i].key, SliderMin[queue[i].slider], SliderMax[queue[i].slider]);
    }
    queued = 0;
}
