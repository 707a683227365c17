// Where the captures go: a start folder whose name no ANSI code page holds (the Windows build
// through wine goes through the same test), and on Linux --in-pictures, which the menu
// entries pass: the folder XDG_PICTURES_DIR names in user-dirs.dirs, else ~/Pictures, else
// the home folder, said in the log; without it, the folder the program was started in.
// SPDX-License-Identifier: Zlib
#include "program_fixture.h"  // first: gtest before the X headers, whose None is a macro

#include <X11/keysym.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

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

// A start with --in-pictures (or without) in a home folder of the test's own.
struct PicturesCase {
    const char *name;
    std::vector<std::string> folders;  // made under the home folder
    const char *userDirs;              // ~/.config/user-dirs.dirs, or nullptr
    const char *configUserDirs;        // $XDG_CONFIG_HOME/user-dirs.dirs (set only then), or nullptr
    bool inPictures;
    const char *savesIn;  // under the home folder; "-": the start folder
    const char *line;     // the log's first line, HOME in it for the home folder; "" for none
};

const PicturesCase PicturesCases[] = {
    {"XdgPicturesDir", {"Pictures", "Bilder-\xc5\x81\xc3\xb3""d\xc5\xba J\xc3\xbcrgen"},
     "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
     "XDG_PICTURES_DIR=\"$HOME/Bilder-\xc5\x81\xc3\xb3""d\xc5\xba J\xc3\xbcrgen\"\n",
     nullptr, true, "Bilder-\xc5\x81\xc3\xb3""d\xc5\xba J\xc3\xbcrgen",
     "INFO: SYSTEM: screenshots and recordings go into the Pictures folder, HOME/Bilder-\xc5\x81\xc3\xb3"
     "d\xc5\xba J\xc3\xbcrgen"},
    {"XdgConfigHome", {"Fotos", "Wrong"}, "XDG_PICTURES_DIR=\"$HOME/Wrong\"\n", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n",
     true, "Fotos", "INFO: SYSTEM: screenshots and recordings go into the Pictures folder, HOME/Fotos"},
    {"PicturesWithoutUserDirs", {"Pictures"}, nullptr, nullptr, true, "Pictures",
     "INFO: SYSTEM: screenshots and recordings go into the Pictures folder, HOME/Pictures"},
    {"MissingFolderNamed", {"Pictures"}, "XDG_PICTURES_DIR=\"$HOME/Gone\"\n", nullptr, true, "Pictures",
     "WARNING: SYSTEM: cannot enter HOME/Gone (XDG_PICTURES_DIR): No such file or directory; screenshots and "
     "recordings go into the Pictures folder, HOME/Pictures"},
    {"HomeWithoutPictures", {}, nullptr, nullptr, true, "",
     "WARNING: SYSTEM: no Pictures folder (XDG_PICTURES_DIR, ~/Pictures); screenshots and recordings go into the home "
     "folder, HOME"},
    {"TerminalStartUnchanged", {"Pictures"}, "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", nullptr, false, "-", ""},
};

void PrintTo(const PicturesCase &c, std::ostream *out) { *out << c.name; }

class LinuxPictures : public CaptureFolders, public testing::WithParamInterface<PicturesCase> {};

std::string Replaced(std::string text, const std::string &what, const std::string &with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

TEST_P(LinuxPictures, InPicturesChoosesTheFolder)
{
    const PicturesCase &c = GetParam();
    const std::string home = scratch + "/home", start = scratch + "/start", config = scratch + "/config";
    for (const std::string &folder : c.folders) fs::create_directories(home + "/" + folder);
    fs::create_directories(home + "/.config");
    fs::create_directories(start);
    if (c.userDirs != nullptr) std::ofstream(home + "/.config/user-dirs.dirs") << c.userDirs;
    StartOptions options;
    options.runIn = start;
    options.env = {"HOME=" + home, "XDG_CONFIG_HOME"};
    if (c.configUserDirs != nullptr) {
        fs::create_directories(config);
        std::ofstream(config + "/user-dirs.dirs") << c.configUserDirs;
        options.env.back() = "XDG_CONFIG_HOME=" + config;
    }
    if (c.inPictures) options.args = {"--in-pictures"};
    Launch(ONDALUX_PATH, options);
    TakeScreenshot("screenshot000.png");
    ExpectEscapeEndsCleanly();

    const std::string folder = std::string(c.savesIn) == "-" ? start : home + (*c.savesIn ? "/" : "") + c.savesIn;
    EXPECT_TRUE(fs::exists(folder + "/screenshot000.png")) << "not in " << folder;
    if (folder != start) {
        EXPECT_EQ(FilesIn(start), std::vector<std::string>{});
    }
    std::string first;
    std::istringstream log(program.log());
    std::getline(log, first);
    if (*c.line != '\0') {
        EXPECT_EQ(first, Replaced(c.line, "HOME", home));
    } else {
        EXPECT_EQ(program.log().find("screenshots and recordings go into"), std::string::npos) << program.log();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LinuxPictures, testing::ValuesIn(PicturesCases),
                         [](const testing::TestParamInfo<PicturesCase> &info) { return std::string(info.param.name); });

}  // namespace
