// The GIF writer: colours kept exactly or quantised, frames holding only what changed, row
// order, sliced encoding, timing and looping.
// SPDX-License-Identifier: Zlib
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gif_file.h"
#include "gif_frames.h"
#include "test_files.h"

namespace {

struct Rgba {
    int width, height;
    std::vector<uint8_t> px;  // top row first
    const uint8_t *at(int x, int y) const { return &px[((size_t)y * width + x) * 4]; }
};

// A picture with `colours` different colours, each in a run of pixels, on a grey ground.
Rgba Pattern(int width, int height, int colours)
{
    Rgba p{width, height, std::vector<uint8_t>((size_t)width * height * 4, 200)};
    for (int i = 0; i < width * height; i++) {
        int c = (i / 3) % colours;
        uint8_t *q = &p.px[(size_t)i * 4];
        q[0] = (uint8_t)(c * 7), q[1] = (uint8_t)(c / 37 * 11), q[2] = (uint8_t)(255 - c), q[3] = (uint8_t)(i % 256);
    }
    return p;
}

// The same picture with one pixel in another colour (one of the picture's own).
Rgba WithPixel(Rgba p, int x, int y)
{
    uint8_t *q = &p.px[((size_t)y * p.width + x) * 4];
    const uint8_t *other = p.at((x + 3) % p.width, y);
    if (std::equal(q, q + 3, other)) other = p.at((x + 1) % p.width, y);
    std::copy(other, other + 4, q);
    return p;
}

// Two colours in a checkerboard, or one alone when b is a.
Rgba Checkers(int width, int height, uint8_t a, uint8_t b)
{
    Rgba p{width, height, std::vector<uint8_t>((size_t)width * height * 4, 255)};
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) p.px[((size_t)y * width + x) * 4] = (x + y) % 2 ? a : b;
    return p;
}

// A picture as a GIF viewer shows it: RGB, top row first.
Picture ToRgb(const Rgba &p)
{
    Picture out{p.width, p.height, {}};
    for (size_t i = 0; i < p.px.size(); i += 4) out.rgb.insert(out.rgb.end(), &p.px[i], &p.px[i] + 3);
    return out;
}

std::string TempPath(const char *name)
{
    std::string file = "ondalux-gif-" + std::to_string(getpid()) + "-" + name;
    return (std::filesystem::temp_directory_path() / file).string();
}

// How the writer is fed: slices of how many steps, rows bottom first, bytes in BGRA order.
struct Feed {
    int slice = 1 << 20;
    bool bottomUp = false;
    GifPixelOrder order = GifRgba;
};

// Writes frames through the writer, handing it each frame's pixels the way feed says, and its
// bytes to the file at path as they come.
bool Write(const std::string &path, const std::vector<Rgba> &frames, Feed feed, std::string *error)
{
    GifFile f;
    std::vector<uint8_t> bytes;
    auto take = [&] {
        std::vector<uint8_t> more = TakeGifBytes(&f);
        bytes.insert(bytes.end(), more.begin(), more.end());
    };
    bool ok = OpenGifFile(&f, frames[0].width, frames[0].height);
    for (const Rgba &frame : frames) {
        const long stride = 4L * frame.width;
        std::vector<uint8_t> given;
        for (int row = 0; row < frame.height; row++) {
            int y = feed.bottomUp ? frame.height - 1 - row : row;  // as OpenGL reads back: bottom row first
            given.insert(given.end(), frame.at(0, y), frame.at(0, y) + stride);
        }
        if (feed.order == GifBgra)
            for (size_t i = 0; i < given.size(); i += 4) std::swap(given[i], given[i + 2]);
        const uint8_t *top = feed.bottomUp ? given.data() + (frame.height - 1) * stride : given.data();
        ok = ok && StartGifFrame(&f, top, feed.bottomUp ? -stride : stride, feed.order, 10);
        while (ok && !GifFrameFinished(&f)) {
            ok = ContinueGifFrame(&f, feed.slice);
            take();
        }
    }
    ok = CloseGifFile(&f) && ok;
    take();
    *error = f.error;
    return WriteBytes(path, bytes) && ok;
}

struct Decoded {
    GifFileType *gif = nullptr;
    ~Decoded()
    {
        int e;
        if (gif != nullptr) DGifCloseFile(gif, &e);
    }
    const GifColorType &colour(int frame, int x, int y) const
    {
        const SavedImage &im = gif->SavedImages[frame];
        return im.ImageDesc.ColorMap->Colors[im.RasterBits[y * im.ImageDesc.Width + x]];
    }
};

void Decode(const std::string &path, Decoded *d)
{
    int error = 0;
    d->gif = DGifOpenFileName(path.c_str(), &error);
    ASSERT_NE(d->gif, nullptr) << GifErrorString(error);
    ASSERT_EQ(DGifSlurp(d->gif), GIF_OK) << GifErrorString(d->gif->Error);
}

struct ColourCase {
    const char *name;
    int colours;
    bool exact;  // at most 256 colours: every pixel as it was
};

class Colours : public testing::TestWithParam<ColourCase> {};

TEST_P(Colours, KeptExactlyOrQuantised)
{
    const ColourCase &c = GetParam();
    Rgba picture = Pattern(61, 23, c.colours);
    std::string path = TempPath(c.name), error;
    ASSERT_TRUE(Write(path, {picture}, Feed{}, &error)) << error;
    Decoded d;
    Decode(path, &d);
    ASSERT_EQ(d.gif->ImageCount, 1);
    EXPECT_LE(d.gif->SavedImages[0].ImageDesc.ColorMap->ColorCount, 256);
    int off = 0;
    for (int y = 0; y < picture.height; y++)
        for (int x = 0; x < picture.width; x++) {
            const GifColorType &g = d.colour(0, x, y);
            const uint8_t *p = picture.at(x, y);
            int worst = std::max({std::abs(g.Red - p[0]), std::abs(g.Green - p[1]), std::abs(g.Blue - p[2])});
            off += worst != 0;
            EXPECT_LE(worst, c.exact ? 0 : 32) << "pixel " << x << ", " << y;
        }
    if (!c.exact) {
        EXPECT_GT(off, 0);
    }
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(GifFile, Colours,
                         testing::Values(ColourCase{"OneColour", 1, true}, ColourCase{"TwoColours", 2, true},
                                         ColourCase{"ExactlyAFullPalette", 256, true},
                                         ColourCase{"OneTooManyIsQuantised", 257, false},
                                         ColourCase{"ManyAreQuantised", 400, false}),
                         [](const testing::TestParamInfo<ColourCase> &i) { return std::string(i.param.name); });

// Rows read bottom to top come out the right way up, BGRA bytes as the same colours, slicing
// does not change a byte, and every frame carries its delay in a file that loops.
TEST(GifFile, EveryWayOfFeedingGivesTheSameFile)
{
    std::vector<Rgba> frames = {Pattern(40, 30, 5), Pattern(40, 30, 5), WithPixel(Pattern(40, 30, 5), 20, 20),
                                Pattern(40, 30, 90), Pattern(40, 30, 300)};
    std::string whole = TempPath("whole.gif"), sliced = TempPath("fed.gif"), error;
    ASSERT_TRUE(Write(whole, frames, Feed{}, &error)) << error;
    for (Feed feed : {Feed{1, false, GifRgba}, Feed{7, true, GifRgba}, Feed{59, true, GifBgra}, Feed{1 << 20, false, GifBgra}}) {
        ASSERT_TRUE(Write(sliced, frames, feed, &error)) << error;
        std::ifstream a(whole, std::ios::binary), b(sliced, std::ios::binary);
        std::string bytesA(std::istreambuf_iterator<char>(a), {}), bytesB(std::istreambuf_iterator<char>(b), {});
        EXPECT_TRUE(bytesA == bytesB) << "slices of " << feed.slice << " steps, " << (feed.bottomUp ? "bottom" : "top")
                                      << " row first, " << (feed.order == GifBgra ? "BGRA" : "RGBA");
    }
    Decoded d;
    Decode(whole, &d);
    ASSERT_EQ(d.gif->ImageCount, (int)frames.size());
    for (int i = 0; i < d.gif->ImageCount; i++) {
        GraphicsControlBlock gcb;
        ASSERT_EQ(DGifSavedExtensionToGCB(d.gif, i, &gcb), GIF_OK);
        EXPECT_EQ(gcb.DelayTime, 10);
    }
    const SavedImage &first = d.gif->SavedImages[0];
    ASSERT_GE(first.ExtensionBlockCount, 2);
    EXPECT_EQ(std::string((const char *)first.ExtensionBlocks[0].Bytes, 11), "NETSCAPE2.0");
    EXPECT_EQ(first.ExtensionBlocks[1].Bytes[1] | first.ExtensionBlocks[1].Bytes[2] << 8, 0) << "loops for ever";
    std::remove(whole.c_str());
    std::remove(sliced.c_str());
}

struct ChangeCase {
    const char *name;
    Rgba before, after;
    int left, top, width, height;  // the second frame's rectangle
    bool transparent;              // its unchanged pixels transparent
};

class Changes : public testing::TestWithParam<ChangeCase> {};

// The frame after the first holds the smallest rectangle that differs, its unchanged pixels
// transparent only where that makes fewer runs; a viewer shows both frames exactly.
TEST_P(Changes, OnlyTheChangedRectangleIsStored)
{
    const ChangeCase &c = GetParam();
    std::string path = TempPath(c.name), error;
    ASSERT_TRUE(Write(path, {c.before, c.after}, Feed{}, &error)) << error;
    Decoded d;
    Decode(path, &d);
    ASSERT_EQ(d.gif->ImageCount, 2);
    const GifImageDesc &desc = d.gif->SavedImages[1].ImageDesc;
    EXPECT_EQ((std::vector<int>{desc.Left, desc.Top, desc.Width, desc.Height}),
              (std::vector<int>{c.left, c.top, c.width, c.height}));
    GraphicsControlBlock gcb;
    ASSERT_EQ(DGifSavedExtensionToGCB(d.gif, 1, &gcb), GIF_OK);
    EXPECT_EQ(gcb.TransparentColor != NO_TRANSPARENT_COLOR, c.transparent);
    EXPECT_EQ(gcb.DisposalMode, DISPOSE_DO_NOT);
    GifFrames shown = ReadGif(path);
    ASSERT_EQ(shown.frames.size(), 2u);
    EXPECT_TRUE(shown.frames[0].rgb == ToRgb(c.before).rgb);
    EXPECT_TRUE(shown.frames[1].rgb == ToRgb(c.after).rgb);
    std::remove(path.c_str());
}

const Rgba Ground = Pattern(40, 30, 5);

INSTANTIATE_TEST_SUITE_P(
    GifFile, Changes,
    testing::Values(ChangeCase{"Unchanged", Ground, Ground, 0, 0, 1, 1, false},
                    ChangeCase{"OnePixel", Ground, WithPixel(Ground, 17, 9), 17, 9, 1, 1, false},
                    ChangeCase{"TwoCorners", Ground, WithPixel(WithPixel(Ground, 0, 0), 39, 29), 0, 0, 40, 30, true},
                    ChangeCase{"ARow", Ground, WithPixel(WithPixel(Ground, 3, 12), 36, 12), 3, 12, 34, 1, true},
                    ChangeCase{"CheckersToPlain", Checkers(40, 30, 0, 90), Checkers(40, 30, 90, 90), 0, 0, 40, 30,
                               false}),
    [](const testing::TestParamInfo<ChangeCase> &i) { return std::string(i.param.name); });

// A still picture's frames take a few bytes each; a viewer shows every frame of a mixed run
// as it was given: exact up to 256 colours, close when quantised, and what follows a quantised
// frame is stored against what the viewer shows, not against what was given.
TEST(GifFile, MixedFramesShowAsGiven)
{
    const Rgba few = Pattern(64, 48, 7), many = Pattern(64, 48, 300);
    std::string still = TempPath("still.gif"), mixed = TempPath("mixed.gif"), error;
    ASSERT_TRUE(Write(still, std::vector<Rgba>(40, few), Feed{}, &error)) << error;
    std::string once = TempPath("once.gif");
    ASSERT_TRUE(Write(once, {few}, Feed{}, &error)) << error;
    EXPECT_LT(std::filesystem::file_size(still), std::filesystem::file_size(once) + 39 * 40);

    const std::vector<Rgba> frames = {few, WithPixel(few, 5, 5), many, many, WithPixel(many, 60, 40), few, few};
    ASSERT_TRUE(Write(mixed, frames, Feed{3, true, GifBgra}, &error)) << error;
    GifFrames shown = ReadGif(mixed);
    ASSERT_EQ(shown.error, "");
    ASSERT_EQ(shown.frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); i++) {
        Picture given = ToRgb(frames[i]);
        int worst = 0;
        for (size_t b = 0; b < given.rgb.size(); b++) worst = std::max(worst, std::abs(given.rgb[b] - shown.frames[i].rgb[b]));
        EXPECT_LE(worst, frames[i].px == many.px || i == 4 ? 32 : 0) << "frame " << i;
    }
    for (const std::string &p : {still, once, mixed}) std::remove(p.c_str());
}

}  // namespace
