// In the browser: both programs' frames drawn the straightforward way (one raylib call per
// primitive) and through the fast renderer must give the same pixels. Runs a table of
// settings at a few canvas sizes once at start and prints one line per frame,
// "identity: <what>: <result>", then "identity: done".
// SPDX-License-Identifier: Zlib
#include <cstdio>
#include <string>

#include "fixed.h"
#include "frame.h"
#include "frame_check.h"

struct Setting {
    int width, height;
    SliderValues values;
};

static void Check(const char *program, const Setting &s, void (*draw)(SliderValues *))
{
    if (!ResizeWindowTo(s.width, s.height)) {
        std::printf("identity: %s %i x %i: the canvas did not take the size\n", program, s.width, s.height);
        return;
    }
    FramePixels straight = DrawAndRead(Straightforward, [&] {
        SliderValues v = s.values;
        draw(&v);
    });
    FramePixels fast = DrawAndRead(Fast, [&] {
        SliderValues v = s.values;
        draw(&v);
    });
    EndDrawing();
    std::printf("identity: %s %i x %i, %g %g %g: %s\n", program, s.width, s.height, s.values.valueLambda,
                s.values.valueD, s.values.valueWinkel, CompareFrames(straight, fast).c_str());
}

static PanelLayout fixedLayout;
static void DrawFixed(SliderValues *values) { DrawFixedFrame(&fixedLayout, values); }

int main(void)
{
    SetTraceLogLevel(LOG_WARNING);
    if (!OpenViewerWindow(1728, 972, FLAG_WINDOW_RESIZABLE)) return 1;
    fixedLayout = LayoutFixedPanel(1728, 972);
    const SliderValues each[] = {{10, 150, 90}, {10, 150, 45}, {50, 75, 90}, {85, 0, 90}, {13, 97, 17}, {85, 150, 180}};
    for (auto [w, h] : {std::pair{1728, 972}, {1280, 720}, {801, 601}}) {
        for (const SliderValues &v : each) {
            Check("ondalux", {w, h, v}, DrawOndaluxFrame);
            Check("ondalux-fixed", {w, h, v}, DrawFixed);
        }
    }
    std::printf("identity: done\n");
    return 0;
}
