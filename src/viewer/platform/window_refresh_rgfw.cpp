// The refresh event of raylib 6.0's RGFW window layer, which it raises on an expose (X11) and
// on WM_PAINT (Windows) and raylib leaves unused. Reached by its name in the library; a raylib
// built on another window layer has no such name, and nothing is heard.
// (src/draw/fast/mirrored_rules.h lists this with the other rules read from raylib's source.)
// SPDX-License-Identifier: Zlib
#include "raylib.h"
#include "window_refresh.h"

namespace {

bool asked = false;

}  // namespace

#if RAYLIB_VERSION_MAJOR == 6 && RAYLIB_VERSION_MINOR == 0
// RGFW's callback takes the window's record, which is not looked at here.
using RefreshFunction = void (*)(void *window);
extern "C" __attribute__((weak)) RefreshFunction RGFW_setWindowRefreshCallback(RefreshFunction function);

void ListenForRefresh()
{
    if (&RGFW_setWindowRefreshCallback != nullptr) RGFW_setWindowRefreshCallback([](void *) { asked = true; });
}
#else
void ListenForRefresh() {}
#endif

bool RefreshAsked()
{
    bool was = asked;
    asked = false;
    return was;
}
