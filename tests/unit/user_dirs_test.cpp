// The Pictures folder read out of a user-dirs.dirs file's text: the lines xdg-user-dirs
// writes, and the ones that would need a shell to make sense of, which name no folder.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include "user_dirs.h"

namespace {

struct Case {
    const char *name;
    const char *text;
    const char *folder;  // "" for none
};

const Case Cases[] = {
    {"AsWritten",
     "# This file is written by xdg-user-dirs-update\n"
     "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
     "XDG_PICTURES_DIR=\"$HOME/Bilder-\xc5\x81\xc3\xb3""d\xc5\xba J\xc3\xbcrgen\"\n"
     "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n",
     "/home/u/Bilder-\xc5\x81\xc3\xb3""d\xc5\xba J\xc3\xbcrgen"},
    {"Absolute", "XDG_PICTURES_DIR=\"/srv/shots\"\n", "/srv/shots"},
    {"HomeItself", "XDG_PICTURES_DIR=\"$HOME\"", "/home/u"},
    {"LastLineCounts", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/u/B"},
    {"BlanksAndLineEnds", "  XDG_PICTURES_DIR = \"$HOME/Fotos\"  # mine\r\n", "/home/u/Fotos"},
    {"Escapes", "XDG_PICTURES_DIR=\"$HOME/a \\\"b\\\" \\$c \\`d\\` e\\\\f \\g\"\n", "/home/u/a \"b\" $c `d` e\\f \\g"},
    {"CommentedOut", "#XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", ""},
    {"OtherName", "XDG_PICTURES_DIRS=\"$HOME/Fotos\"\nMY_XDG_PICTURES_DIR=\"/x\"\n", ""},
    {"Relative", "XDG_PICTURES_DIR=\"Fotos\"\n", ""},
    {"Unquoted", "XDG_PICTURES_DIR=$HOME/Fotos\n", ""},
    {"Unclosed", "XDG_PICTURES_DIR=\"$HOME/Fotos\n", ""},
    {"AnotherVariable", "XDG_PICTURES_DIR=\"$HOME/$USER\"\n", ""},
    {"LikeHomeButLonger", "XDG_PICTURES_DIR=\"$HOMEDIR/Fotos\"\n", ""},
    {"Command", "XDG_PICTURES_DIR=\"/tmp/`rm -rf x`\"\nXDG_PICTURES_DIR=\"$(id)\"\n", ""},
    {"BadLineKeepsTheGoodOne", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$X\"\n", "/home/u/A"},
};

class UserDirs : public testing::TestWithParam<Case> {};

TEST_P(UserDirs, PicturesFolder)
{
    EXPECT_EQ(UserDirInText(GetParam().text, "XDG_PICTURES_DIR", "/home/u"), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Lines, UserDirs, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });

// Without a home folder a value under $HOME names none.
TEST(UserDirsWithoutHome, HomeValuesNameNoFolder)
{
    EXPECT_EQ(UserDirInText("XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", "XDG_PICTURES_DIR", ""), "");
    EXPECT_EQ(UserDirInText("XDG_PICTURES_DIR=\"/srv/shots\"\n", "XDG_PICTURES_DIR", ""), "/srv/shots");
}

}  // namespace
