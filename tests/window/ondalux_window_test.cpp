// The real ondalux program on a virtual display: its window, its picture, and how it ends.
#include <sys/wait.h>

#include <cmath>

#include "program_fixture.h"

namespace {

class Ondalux : public ProgramTest {
protected:
    void SetUp() override { Launch(ONDALUX_PATH); }
};

TEST_F(Ondalux, OpensTheDefaultPicture)
{
    int width, height;
    ASSERT_TRUE(WindowSize(display.x, window, &width, &height));
    EXPECT_EQ(width, 1728);
    EXPECT_EQ(height, 972);

    Picture p = Shot();
    // Crest circles around the upper slit centre (576, 448) are black at their outline's
    // vertices, which lie every 10 degrees; up and to the right no dot covers them.
    for (int radius : {50, 100, 150}) {
        for (int degrees = -80; degrees <= -40; degrees += 10) {
            double a = degrees * M_PI / 180.0;
            int x = 576 + (int)std::lround(radius * std::cos(a));
            int y = 448 + (int)std::lround(radius * std::sin(a));
            EXPECT_TRUE(ColourNear(p, x, y, Ink)) << "no crest at radius " << radius << ", " << degrees << " degrees";
        }
    }
    // Between two crests it is background.
    EXPECT_EQ(p.at(576 + 75, 448 - 40), Background);
}

TEST_F(Ondalux, LeftThirdIsMasked)
{
    Picture p = Shot();
    // Columns that no wavefront (x = 26, 76, ... at lambda 50) touches, on rows far from
    // the sine ray: background, although crest circles of radius up to 1500 cross them.
    int masked = 0, other = 0;
    for (int y = 20; y < 400; y += 7) {
        for (int x = 40; x < 560; x += 50) {
            if (p.at(x, y) == Background) masked++;
            else other++;
        }
    }
    EXPECT_EQ(other, 0) << masked << " background samples";
}

TEST_F(Ondalux, EscapeEndsWithStatusZero) { ExpectEscapeEndsCleanly(); }

TEST_F(Ondalux, CloseRequestEndsWithStatusZero)
{
    RequestClose(display.x, window);
    ASSERT_TRUE(program.waitExit(5000)) << "still running after WM_DELETE_WINDOW";
    ASSERT_TRUE(WIFEXITED(program.status));
    EXPECT_EQ(WEXITSTATUS(program.status), 0);
}

TEST(OndaluxWithoutDisplay, SaysSoAndExitsWithStatusOne)
{
    for (const char *display : {"", ":99999"}) {
        RunningProgram program;
        ASSERT_TRUE(program.start(ONDALUX_PATH, display));
        ASSERT_TRUE(program.waitExit(5000)) << "hangs without a display";
        ASSERT_TRUE(WIFEXITED(program.status)) << "ended by signal " << WTERMSIG(program.status);
        EXPECT_EQ(WEXITSTATUS(program.status), 1);
        EXPECT_NE(program.log().find("cannot open a window: no display reachable"), std::string::npos)
            << program.log();
    }
}

}  // namespace
