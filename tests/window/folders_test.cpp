// Where the captures go: a start folder whose name no ANSI code page holds (the Windows build
// through wine goes through the same test).
// SPDX-License-Identifier: Zlib
#include "program_fixture.h"  // first: gtest before the X headers, whose None is a macro

#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A folder of the test's own, taken away at its end.
class CaptureFolders : public ProgramTest {
protected:
    std::string scratch;

    void SetUp() override
    {
        char dir[] = "/tmp/ondalux-folders-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        scratch = dir;
    }
    void TearDown() override
    {
        program.kill();
        fs::remove_all(scratch);
    }

    // F12 with the pointer over the window; waits for the screenshot's line.
    void TakeScreenshot(const std::string &name)
    {
        MoveMouse(display.x, window, 10, 10);
        SleepMs(50);
        TapKey(display.x, XK_F12, 200);
        EXPECT_TRUE(WaitForLog("INFO: SYSTEM: [" + name + "] Screenshot taken successfully", 10000)) << program.log();
    }

    std::vector<std::string> Sorted(std::vector<std::string> names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }
};

// A start folder no ANSI code page can name. A screenshot beside an abandoned part (whose
// number it skips), a recording, which names the part as unfinished, and nothing else.
// (wine cannot start a program in a folder deeper than 260 characters: it starts it in
// C:\windows instead.)
TEST_F(CaptureFolders, StartFolderOutsideAnsiCodePages)
{
    const std::string folder = scratch + "/\xc3\x9c""berlagerung \xc5\x81";
    fs::create_directories(folder);
    std::ofstream(folder + "/screenshot000.png.part") << "left";
    Launch(ONDALUX_PATH, folder);
    TakeScreenshot("screenshot001.png");
    ToggleRecording();
    EXPECT_TRUE(WaitForLog("INFO: SYSTEM: Start animated GIF recording: screenrec000.gif", 10000)) << program.log();
    EXPECT_TRUE(WaitForLog("WARNING: SYSTEM: screenshot000.png.part was left unfinished")) << program.log();
    SleepMs(500);
    ToggleRecording();
    EXPECT_TRUE(WaitForLog("INFO: SYSTEM: Finish animated GIF recording", 10000)) << program.log();
    ExpectEscapeEndsCleanly();
    EXPECT_EQ(Sorted(FilesIn(folder)),
              (std::vector<std::string>{"screenrec000.gif", "screenshot000.png.part", "screenshot001.png"}));
    EXPECT_GT(fs::file_size(folder + "/screenshot001.png"), 1000u);
    EXPECT_EQ(fs::file_size(folder + "/screenshot000.png.part"), 4u);
}

}  // namespace
