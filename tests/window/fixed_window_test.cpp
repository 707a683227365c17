// The real ondalux-fixed program on a virtual display.
// SPDX-License-Identifier: Zlib
#include <sys/wait.h>

#include "program_fixture.h"

namespace {

class OndaluxFixed : public ProgramTest {
protected:
    void SetUp() override { Launch(ONDALUX_FIXED_PATH); }
};

const Rgb TitleBorder = {0x83, 0x83, 0x83};
const Rgb TitleFill = {0xc9, 0xc9, 0xc9};
const Rgb BodyBorder = {0x90, 0xab, 0xb5};

TEST_F(OndaluxFixed, AsksForAFixedSize)
{
    int width, height, minW, minH, maxW, maxH;
    ASSERT_TRUE(WindowSize(display.x, window, &width, &height));
    EXPECT_EQ(width, 1728);
    EXPECT_EQ(height, 972);
    ASSERT_TRUE(SizeHints(display.x, window, &minW, &minH, &maxW, &maxH)) << "no size hints";
    EXPECT_EQ(minW, 1728);
    EXPECT_EQ(maxW, 1728);
    EXPECT_EQ(minH, 972);
    EXPECT_EQ(maxH, 972);
}

TEST_F(OndaluxFixed, PanelWithAnEmptyTitleBar)
{
    Picture p = Shot();
    EXPECT_NE(p.at(800, 850), TitleBorder);  // the scene ends above the panel
    for (int x = 0; x < 1728; x += 37) EXPECT_EQ(p.at(x, 851), TitleBorder) << x;
    // The title bar's fill, with no text anywhere in it.
    for (int y = 852; y <= 873; y++)
        for (int x = 1; x < 1727; x++) {
            EXPECT_EQ(p.at(x, y), TitleFill) << "(" << x << ", " << y << ")";
            if (HasFailure()) return;
        }
    // The body's border starts on the title bar's last row and closes the panel at the bottom.
    EXPECT_EQ(p.at(800, 874), BodyBorder);
    EXPECT_EQ(p.at(800, 971), BodyBorder);
    EXPECT_EQ(p.at(0, 900), BodyBorder);
    EXPECT_EQ(p.at(20, 880), Background);
}

TEST_F(OndaluxFixed, LabelsSitLeftOfTheBars)
{
    Picture p = Shot();
    struct { const char *label; int row; int first, last; } labels[] = {
        {"Lambda", 889, 8, 42}, {"D", 917, 37, 42}, {"Winkel", 945, 13, 42}};
    for (auto l : labels)
        EXPECT_EQ(ColumnsOf(p, LabelText, l.row, l.row + 18, 48), std::make_pair(l.first, l.last)) << l.label;
}

TEST_F(OndaluxFixed, DotsSitLeftOfTheCrossings)
{
    Picture p = Shot();
    EXPECT_EQ(p.at(604, 486), Highlight) << Describe(p.at(604, 486));
}

// At the shortest wavelength the head-on dots still have radius 9: along the middle row
// they merge into a band 19 rows high (it would be 11 with the resizable program's 5).
TEST_F(OndaluxFixed, DotsKeepTheirSizeAtTheShortestWavelength)
{
    int knob = 48 + (int)(40.0 / 75 * 1640);
    Drag(display.x, window, knob, 889 + 9, 0, 889 + 9);
    Settle();
    Picture p = Shot();
    int top = -1, bottom = -1;
    for (int y = 440; y < 530; y++) {
        if (p.at(1500, y) == Highlight) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    ASSERT_GE(top, 0) << "no dots in column 1500";
    EXPECT_NEAR(bottom - top + 1, 19, 1) << "rows " << top << " to " << bottom;
    ExpectEscapeEndsCleanly();
}

TEST_F(OndaluxFixed, EscapeEndsWithStatusZero) { ExpectEscapeEndsCleanly(); }

}  // namespace
