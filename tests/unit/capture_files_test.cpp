// The screenshot's PNG writer and the numbered files both captures go into: pictures that read
// back exactly however they are fed, write failures with their reason, first free numbers,
// renames that never replace, and which temporary files count as abandoned.
// SPDX-License-Identifier: Zlib
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "numbered_file.h"
#include "png_file.h"
#include "png_read.h"
#include "test_files.h"

namespace {

// A scratch folder that is the current one while the object lives.
struct InScratchFolder {
    std::filesystem::path before = std::filesystem::current_path(), path;
    InScratchFolder()
    {
        static int count = 0;
        path = std::filesystem::temp_directory_path() /
               ("ondalux-files-" + std::to_string(getpid()) + "-" + std::to_string(count++));
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~InScratchFolder()
    {
        std::filesystem::current_path(before);
        std::filesystem::remove_all(path);
    }
};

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

bool WritePng(int fd, const Frame &f, int rowsPerStep, std::string *error)
{
    PngFile png;
    bool ok = OpenPngFile(&png, fd, f.width, f.height);
    const uint8_t *top = f.bgra.data() + (size_t)(f.height - 1) * f.width * 4;
    while (ok && !PngRowsDone(&png)) ok = AddPngRows(&png, top, -4L * f.width, rowsPerStep);
    ok = ClosePngFile(&png) && ok;
    *error = png.error;
    return ok;
}

TEST(PngFile, ReadsBackExactlyInAnySlices)
{
    InScratchFolder scratch;
    struct { int width, height, rowsPerStep; } cases[] = {{1, 1, 1}, {173, 61, 1}, {173, 61, 7}, {640, 300, 1000}};
    for (auto c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " by " + std::to_string(c.rowsPerStep));
        Frame f = Pattern(c.width, c.height);
        std::string error;
        ASSERT_TRUE(WritePng(CreateForWriting("shot.png"), f, c.rowsPerStep, &error)) << error;
        Picture p = ReadPng("shot.png", &error);
        ASSERT_EQ(error, "");
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_TRUE(p.rgb == f.rgb);
    }
}

TEST(PngFile, AFullDiskIsAFailureWithItsReason)
{
    std::string error;
    EXPECT_FALSE(WritePng(open("/dev/full", O_WRONLY), Pattern(300, 200), 50, &error));
    EXPECT_EQ(error, "cannot write the picture: No space left on device");
}

TEST(NumberedFile, FirstFreeNumberAndNoReplace)
{
    InScratchFolder scratch;
    const char *pattern = "shot%03i.png";
    Touch("shot000.png");
    Touch("shot001.png.part");
    NumberedFile f;
    std::string why;
    int fd = CreateNumberedFile(&f, pattern, &why);
    ASSERT_GE(fd, 0) << why;
    close(fd);
    EXPECT_EQ(f.name, "shot002.png");
    EXPECT_EQ(f.temp, "shot002.png.part");
    Touch("shot002.png");  // taken meanwhile, by another program
    ASSERT_TRUE(PublishNumberedFile(&f, pattern, &why)) << why;
    EXPECT_EQ(f.name, "shot003.png");
    EXPECT_TRUE(std::filesystem::exists("shot003.png"));
    EXPECT_FALSE(std::filesystem::exists("shot002.png.part"));
    std::ifstream kept("shot002.png");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), "earlier");
}

TEST(NumberedFile, OnlyUnheldPartsAreAbandoned)
{
    InScratchFolder scratch;
    const char *pattern = "rec%03i.gif";
    Touch("rec000.gif.part");    // nobody holds it
    Touch("rec7.gif.part");      // not one of ours: the number has three digits
    Touch("other000.gif.part");  // another pattern
    NumberedFile held;
    std::string why;
    int fd = CreateNumberedFile(&held, pattern, &why);  // rec001.gif.part, held while written
    ASSERT_GE(fd, 0) << why;
    EXPECT_EQ(AbandonedParts({pattern}), std::vector<std::string>{"rec000.gif.part"});
    close(fd);
    EXPECT_TRUE(RemoveNumberedFile(&held));
    EXPECT_FALSE(std::filesystem::exists("rec001.gif.part"));
}

}  // namespace
