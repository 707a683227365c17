// The screenshot's PNG writer and the numbered files both captures go into: pictures that read
// back exactly however they are fed, first free numbers, renames that never replace, names in
// the way, and what a temporary file left behind is.
// SPDX-License-Identifier: Zlib
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "gif_file.h"
#include "numbered_file.h"
#include "png_file.h"
#include "png_read.h"
#include "test_files.h"

namespace {

void Touch(const std::string &name) { std::ofstream(name) << "earlier"; }

// BGRA pixels, bottom row first as OpenGL reads them back, and the RGB picture they show.
struct Frame {
    int width, height;
    std::vector<uint8_t> bgra;
    std::vector<uint8_t> rgb;  // top row first
};

Frame Pattern(int width, int height)
{
    Frame f{width, height, std::vector<uint8_t>((size_t)width * height * 4), std::vector<uint8_t>((size_t)width * height * 3)};
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            uint8_t r = (uint8_t)(x * 7 + y), g = (uint8_t)(y * 3), b = (uint8_t)((x ^ y) * 5);
            uint8_t *p = &f.bgra[((size_t)(height - 1 - y) * width + x) * 4];
            p[0] = b, p[1] = g, p[2] = r, p[3] = (uint8_t)x;
            uint8_t *q = &f.rgb[((size_t)y * width + x) * 3];
            q[0] = r, q[1] = g, q[2] = b;
        }
    return f;
}

bool WritePng(const std::string &path, const Frame &f, int rowsPerStep, std::string *error)
{
    PngFile png;
    std::vector<uint8_t> bytes;
    auto take = [&] {
        std::vector<uint8_t> more = TakePngBytes(&png);
        bytes.insert(bytes.end(), more.begin(), more.end());
    };
    bool ok = OpenPngFile(&png, f.width, f.height);
    const uint8_t *top = f.bgra.data() + (size_t)(f.height - 1) * f.width * 4;
    while (ok && !PngRowsDone(&png)) {
        ok = AddPngRows(&png, top, -4L * f.width, rowsPerStep);
        take();
    }
    ok = ClosePngFile(&png) && ok;
    take();
    *error = png.error;
    return WriteBytes(path, bytes) && ok;
}

TEST(PngFile, ReadsBackExactlyInAnySlices)
{
    InScratchFolder scratch;
    struct { int width, height, rowsPerStep; } cases[] = {{1, 1, 1}, {173, 61, 1}, {173, 61, 7}, {640, 300, 1000}};
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " by " + std::to_string(c.rowsPerStep));
        Frame f = Pattern(c.width, c.height);
        std::string error;
        ASSERT_TRUE(WritePng("shot.png", f, c.rowsPerStep, &error)) << error;
        Picture p = ReadPng("shot.png", &error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_TRUE(p.rgb == f.rgb);
    }
}

// The first number whose file, finished or not, is not there; a FIFO or a link at a temporary
// or final name is a taken number, never opened or followed. The rename never replaces.
TEST(NumberedFile, FirstFreeNumberAndNoReplace)
{
    InScratchFolder scratch;
    const char *pattern = "shot%03i.png";
    Touch("shot000.png");
    Touch("shot001.png.part");
    bool special = MakeFifo("shot002.png.part") && MakeFifo("shot003.png") && MakeLink("elsewhere", "shot004.png.part");
    std::string free = special ? "shot005.png" : "shot002.png";
    NumberedFile f;
    std::string why;
    int fd = CreateNumberedFile(&f, pattern, &why);
    ASSERT_GE(fd, 0) << why;
    close(fd);
    EXPECT_EQ(f.name, free);
    EXPECT_EQ(f.temp, free + ".part");
    EXPECT_FALSE(std::filesystem::exists("elsewhere"));
    Touch(free);  // taken meanwhile, by another program
    ASSERT_TRUE(PublishNumberedFile(&f, pattern, &why)) << why;
    std::string next = special ? "shot006.png" : "shot003.png";
    EXPECT_EQ(f.name, next);
    EXPECT_TRUE(std::filesystem::exists(next));
    EXPECT_FALSE(std::filesystem::exists(free + ".part"));
    std::ifstream kept(free);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "earlier");
}

// A folder that cannot be opened names no file: no number was tried.
TEST(NumberedFile, NoNumberNamedBeforeOneIsTried)
{
    InScratchFolder scratch;
    Touch("shot000.png");
    NumberedFile f;
    std::string why;
    int fd;
    {
        NoFreeDescriptors none;
        if (!none.held) GTEST_SKIP() << "descriptors cannot be limited here";
        fd = CreateNumberedFile(&f, "shot%03i.png", &why);
    }
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(f.name, "");
    EXPECT_EQ(why, "cannot open the current folder: Too many open files");
}

// A temporary file removed by someone else before its rename is said to be so.
TEST(NumberedFile, ARemovedPartIsSaidToBeGone)
{
    InScratchFolder scratch;
    NumberedFile f;
    std::string why;
    int fd = CreateNumberedFile(&f, "shot%03i.png", &why);
    ASSERT_GE(fd, 0) << why;
    close(fd);
    LetGoBeforeRename(&f.lock);  // Windows removes no open file
    std::filesystem::remove("shot000.png.part");
    EXPECT_FALSE(PublishNumberedFile(&f, "shot%03i.png", &why));
    EXPECT_TRUE(f.removed);
    EXPECT_EQ(why, "shot000.png.part was removed by someone else before it was finished");
    ReleaseNumberedFile(&f);
}

// When no file can be had, the reason says what is so and names no file that is not there:
// every number taken, or the start folder itself removed, before the file or before its rename.
TEST(NumberedFile, NoFileSaysWhatIsSo)
{
    if (OnWindows) GTEST_SKIP() << "Windows removes no current folder, and 100000 files take minutes through wine";
    const char *pattern = "shot%03i.png";
    std::string why;
    {
        InScratchFolder scratch;
        for (int number = 0; number <= MaxFileNumber; number++) std::ofstream(NumberedName(pattern, number));
        NumberedFile f;
        EXPECT_EQ(CreateNumberedFile(&f, pattern, &why), -1);
        EXPECT_EQ(why, "every name from shot000.png to shot99999.png is taken");
        EXPECT_EQ(f.name, "");
    }
    for (bool beforeRename : {false, true}) {
        SCOPED_TRACE(beforeRename ? "removed before the rename" : "removed before the file");
        InScratchFolder scratch;
        NumberedFile f;
        int fd = -1;
        if (beforeRename) {
            fd = CreateNumberedFile(&f, pattern, &why);
            ASSERT_GE(fd, 0) << why;
        }
        std::filesystem::remove_all(scratch.path);
        bool made = beforeRename ? PublishNumberedFile(&f, pattern, &why) : CreateNumberedFile(&f, pattern, &why) >= 0;
        EXPECT_FALSE(made);
        EXPECT_TRUE(f.folderGone);
        EXPECT_FALSE(f.removed);
        EXPECT_EQ(why, "the folder the program started in was removed");
        if (fd >= 0) close(fd);
        ReleaseNumberedFile(&f);
    }
}

TEST(NumberedFile, LeftPartsAreToldApart)
{
    InScratchFolder scratch;
    const char *pattern = "rec%03i.gif";
    // A whole GIF of one frame, as a recording kept as .part leaves it.
    GifFile gif;
    Frame frame = Pattern(8, 4);
    ASSERT_TRUE(OpenGifFile(&gif, 8, 4));
    ASSERT_TRUE(AppendGifFrame(&gif, frame.bgra.data(), 32, GifBgra, 10));
    ASSERT_TRUE(CloseGifFile(&gif));
    std::vector<uint8_t> bytes = TakeGifBytes(&gif);
    ASSERT_TRUE(WriteBytes("rec003.gif.part", bytes));
    std::string whole(bytes.begin(), bytes.end());
    std::ofstream("rec004.gif.part", std::ios::binary) << whole.substr(0, whole.size() - 1);  // no trailer
    struct Case {
        const char *name;
        const char *content;     // nullptr: a FIFO
        bool listed;
        LeftPart::Kind kind;
    } cases[] = {
        {"rec000.gif.part", "earlier", true, LeftPart::Unfinished},
        {"rec050.gif.part", "earlier", true, LeftPart::Unfinished},   // not octal
        {"rec1003.gif.part", "earlier", true, LeftPart::Unfinished},  // four digits
        {"rec12345678901.gif.part", "earlier", true, LeftPart::Unfinished},  // more than an int holds
        {"rec003.gif.part", "", true, LeftPart::Complete},
        {"rec004.gif.part", "", true, LeftPart::Unfinished},
        {"rec005.gif.part", nullptr, true, LeftPart::NotAFile},       // never opened: that would wait
        {"rec7.gif.part", "earlier", false, LeftPart::Unfinished},    // fewer than three digits
        {"rec0050.gif.part", "earlier", false, LeftPart::Unfinished}, // a leading zero too many
        {"rec12x.gif.part", "earlier", false, LeftPart::Unfinished},
        {"other000.gif.part", "earlier", false, LeftPart::Unfinished},
    };
    bool fifo = false;  // none on Windows
    for (const Case &c : cases) {
        if (c.content == nullptr) fifo = MakeFifo(c.name);
        else if (*c.content != '\0') Touch(c.name);
    }
    NumberedFile held;
    std::string why;
    int fd = CreateNumberedFile(&held, pattern, &why);  // rec001.gif.part, held while written
    ASSERT_GE(fd, 0) << why;
    EXPECT_EQ(held.name, "rec001.gif");
    // Another writer takes its hold a moment after it created its part: not named either.
    Touch("rec008.gif.part");
    int opened = -1, late = -1;
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        opened = open("rec008.gif.part", O_WRONLY);
        late = HoldWhileWritten(opened);
    });
    std::vector<LeftPart> left = LeftParts({pattern});
    writer.join();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.content == nullptr && !fifo) continue;
        auto found = std::find_if(left.begin(), left.end(), [&](const LeftPart &p) { return p.name == c.name; });
        ASSERT_EQ(found != left.end(), c.listed);
        if (c.listed) {
            EXPECT_EQ(found->kind, c.kind);
        }
    }
    EXPECT_EQ(left.size(), fifo ? 7u : 6u);
    EXPECT_GE(late, 0);
    LetGo(late);
    close(opened);
    close(fd);
    EXPECT_TRUE(RemoveNumberedFile(&held));
    EXPECT_FALSE(std::filesystem::exists("rec001.gif.part"));
}

}  // namespace
