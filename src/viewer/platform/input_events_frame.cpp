// Input events made from raylib's per-frame state, where the window layer gives none of its
// own (a raylib on another window layer). A key down before a key released within
// the same frame counts as pressed before the release, as Left Control let go in the frame of
// its F12 has always counted.
// SPDX-License-Identifier: Zlib
#include "input_events.h"

#include <initializer_list>

namespace {

// The keys reported pressed and not yet released.
int held[64];
int heldCount = 0;

void Hold(int key)
{
    for (int i = 0; i < heldCount; i++)
        if (held[i] == key) return;
    if (heldCount < (int)(sizeof held / sizeof held[0])) held[heldCount++] = key;
}

}  // namespace

int InputFromFrameState(InputEvent *events, int max)
{
    int count = 0;
    Vector2 mouse = GetMousePosition();
    auto add = [&](InputKind kind, int code) {
        if (count < max) events[count++] = InputEvent{kind, code, mouse, 0};
    };
    for (int key = GetKeyPressed(); key != 0; key = GetKeyPressed()) {
        add(InputKind::KeyDown, key);
        Hold(key);
    }
    for (int i = 0; i < heldCount;) {
        if (IsKeyDown(held[i])) {
            i++;
            continue;
        }
        add(InputKind::KeyUp, held[i]);
        held[i] = held[--heldCount];
    }
    for (int button : {MOUSE_BUTTON_LEFT, MOUSE_BUTTON_RIGHT, MOUSE_BUTTON_MIDDLE}) {
        if (IsMouseButtonPressed(button)) add(InputKind::ButtonDown, button);
        else if (IsMouseButtonReleased(button)) add(InputKind::ButtonUp, button);
    }
    return count;
}
