// What the desktop sees of both programs: the icon on their window.
#include <algorithm>
#include <set>

#include "program_fixture.h"

namespace {

class WindowIcon : public ProgramTest, public testing::WithParamInterface<const char *> {};

// The largest image is the project's 128-pixel icon: opaque, with the picture's background,
// its ink and its red dots.
TEST_P(WindowIcon, IsSetAndShowsThePicture)
{
    Launch(GetParam());
    std::vector<IconImage> icons = WindowIcons(display.x, window);
    ASSERT_FALSE(icons.empty()) << "no _NET_WM_ICON on the window";
    const IconImage &largest = *std::max_element(icons.begin(), icons.end(), [](const IconImage &a, const IconImage &b) {
        return a.width * a.height < b.width * b.height;
    });
    EXPECT_EQ(largest.width, 128);
    EXPECT_EQ(largest.height, 128);
    std::set<uint32_t> colours(largest.argb.begin(), largest.argb.end());
    EXPECT_TRUE(colours.count(0xFFF5F5F5)) << "no background";
    EXPECT_TRUE(colours.count(0xFF000000)) << "no ink";
    EXPECT_TRUE(colours.count(0xFFE62937)) << "no red dot";
    EXPECT_TRUE(std::all_of(colours.begin(), colours.end(), [](uint32_t c) { return c >> 24 == 0xFF; })) << "not opaque";
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, WindowIcon, testing::Values(ONDALUX_PATH, ONDALUX_FIXED_PATH),
                         [](const testing::TestParamInfo<const char *> &i) {
                             return std::string(i.index == 0 ? "Ondalux" : "OndaluxFixed");
                         });

}  // namespace
