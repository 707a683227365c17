// Both programs' frames drawn the straightforward way (one raylib call per primitive) and
// through the fast renderer, on a real OpenGL context, must give the same pixels.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cstdlib>

#include "fast_draw.h"
#include "fast_layer.h"
#include "fixed.h"
#include "frame.h"
#include "frame_check.h"
#include "identity_display.h"

namespace {

struct Setting {
    int width, height;
    SliderValues values;
};

std::string Describe(const char *program, const Setting &s)
{
    return std::string(program) + " " + std::to_string(s.width) + " x " + std::to_string(s.height) + ", lambda " +
           std::to_string((int)s.values.valueLambda) + ", D " + std::to_string((int)s.values.valueD) + ", winkel " +
           std::to_string((int)s.values.valueWinkel);
}

// The settings of the table at 1728 x 972, and the first four at other sizes too.
std::vector<Setting> Settings()
{
    // Dots of every radius (5, 8 and 12 in ondalux, 9 in ondalux-fixed), wavefronts of every slant.
    const SliderValues each[] = {{10, 150, 90}, {10, 150, 45}, {10, 150, 135}, {50, 75, 90}, {85, 0, 90},
                                 {13, 97, 17},  {29, 150, 178}, {10, 1, 0},    {10, 150, 0}, {85, 150, 180},
                                 {17, 120, 60}};
    std::vector<Setting> out;
    for (const SliderValues &v : each) out.push_back({1728, 972, v});
    for (auto [w, h] : {std::pair{1280, 720}, {801, 601}, {3840, 2160}})
        for (int i = 0; i < 4; i++) out.push_back({w, h, each[i]});
    return out;
}

// The heaviest frames draw their lines as one picture on llvmpipe (the renderer here): the
// comparison above covers that path only while it is taken.
void ExpectPictureWhenHeavy(const Setting &s)
{
    if (s.values.valueLambda == 10 && s.values.valueD == 150 && s.height > 100) {
        EXPECT_TRUE(LayerDrawnLastFrame()) << "drawn without the picture: " << Describe("", s);
    }
}

class Identity : public testing::Test {
protected:
    static inline int mismatches = 0;

    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_TRUE(StartTestDisplay(3840, 2160, &error)) << error;
        SetTraceLogLevel(LOG_WARNING);
        ASSERT_TRUE(OpenViewerWindow(1728, 972, FLAG_WINDOW_RESIZABLE));
    }
    static void TearDownTestSuite()
    {
        CloseViewerWindow();
        StopTestDisplay();
    }

    // Draws one frame both ways from the same slider values, then presents it.
    static std::string DrawBothWays(const std::function<void(SliderValues *)> &frame, SliderValues values,
                                    FramePixels *picture = nullptr)
    {
        FramePixels straight = DrawAndRead(Straightforward, [&] {
            SliderValues v = values;
            frame(&v);
        });
        FramePixels fast = DrawAndRead(Fast, [&] {
            SliderValues v = values;
            frame(&v);
        });
        EndDrawing();
        if (picture != nullptr) *picture = straight;
        std::string result = CompareFrames(straight, fast);
        // With ONDALUX_SHOTS set to a folder, the two pictures of a failed comparison go there.
        if (const char *dir = std::getenv("ONDALUX_SHOTS"); dir != nullptr && result != "identical") {
            std::string name = std::string(dir) + "/identity-" + std::to_string(++mismatches);
            SaveFrame(straight, name + "-straightforward.png");
            SaveFrame(fast, name + "-fast.png");
        }
        return result;
    }
};

TEST_F(Identity, OndaluxFrames)
{
    std::vector<Setting> settings = Settings();
    settings.push_back({1900, 100, {10, 150, 90}});  // the band taller than the window
    // Sizes met once each, as while a window edge is dragged: drawn on their class's verdict.
    for (auto [w, h] : {std::pair{1733, 977}, {1800, 1001}, {1100, 700}})
        settings.push_back({w, h, {10, 150, 90}});
    for (const Setting &s : settings) {
        ASSERT_TRUE(ResizeWindowTo(s.width, s.height)) << s.width << " x " << s.height;
        EXPECT_EQ(DrawBothWays(DrawOndaluxFrame, s.values), "identical") << Describe("ondalux", s);
        ExpectPictureWhenHeavy(s);
    }
}

TEST_F(Identity, FixedFrames)
{
    PanelLayout layout = LayoutFixedPanel(1728, 972);
    for (const Setting &s : Settings()) {
        ASSERT_TRUE(ResizeWindowTo(s.width, s.height)) << s.width << " x " << s.height;
        EXPECT_EQ(DrawBothWays([&](SliderValues *v) { DrawFixedFrame(&layout, v); }, s.values), "identical")
            << Describe("ondalux-fixed", s);
        // In a larger window the picture stays 1728 x 972, the rest background.
        if (s.width <= 1728 && s.height <= 972) ExpectPictureWhenHeavy(s);
    }
}

// While "Lambda" is held, its bar, knob and texts take the pressed look.
TEST_F(Identity, FrameWhileASliderIsHeld)
{
    ASSERT_TRUE(ResizeWindowTo(1728, 972));
    SliderValues values = {50, 75, 90};
    ASSERT_TRUE(PointerOnWindow(WindowTitle, 600, 827 + 17, true));
    // Frames until raylib has seen the press and the slider has taken hold: the value then
    // follows the pointer, away from 50.
    for (int i = 0; i < 300 && values.valueLambda == 50; i++) {
        ReadFrameInput();
        BeginDrawing();
        DrawOndaluxFrame(&values);
        EndDrawing();
        WaitTime(0.01);
    }
    ASSERT_NE(values.valueLambda, 50) << "the press did not reach the slider";
    FramePixels picture;
    EXPECT_EQ(DrawBothWays(DrawOndaluxFrame, values, &picture), "identical") << "ondalux, Lambda held at x 600";
    const uint8_t *border = &picture.rgb[((size_t)827 * 1728 + 71) * 3];  // the bar's top left corner
    EXPECT_EQ(std::vector<int>(border, border + 3), (std::vector<int>{0x04, 0x92, 0xc7})) << "the slider is not held";
    ASSERT_TRUE(PointerOnWindow(WindowTitle, 600, 827 + 17, false));
}

}  // namespace
