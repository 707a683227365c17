// The capture writer on its own threads, in a scratch folder: a recording's frames with their
// delays from the clock, screenshots in the order of the presses within their budget, a write
// failure with its reason, and the start folder's removal said once. The log lines it writes
// are caught here (the programs write them through raylib's log).
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <signal.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "capture_log.h"
#include "capture_writer.h"
#include "gif_frames.h"
#include "png_read.h"
#include "test_files.h"

namespace {

std::mutex logLock;
std::vector<std::string> logLines;

std::vector<std::string> TakeLog()
{
    std::lock_guard<std::mutex> hold(logLock);
    std::vector<std::string> lines;
    lines.swap(logLines);
    return lines;
}

// A picture of width x height in BGRA, bottom row first: a colour of its own for each seed,
// and a mark at a place of its own.
FrameRead TestFrame(int width, int height, int seed)
{
    auto pixels = std::make_shared<std::vector<unsigned char>>((size_t)width * height * 4, (unsigned char)(40 + seed));
    for (int i = 0; i < 4; i++) (*pixels)[((size_t)(seed % height) * width + seed % width) * 4 + i] = 250;
    return FrameRead{pixels, width, height};
}

// The RGB picture, top row first, that a file of frame shows.
std::vector<uint8_t> Shown(const FrameRead &frame)
{
    std::vector<uint8_t> rgb;
    for (int y = frame.height - 1; y >= 0; y--)
        for (int x = 0; x < frame.width; x++) {
            const unsigned char *p = frame.pixels->data() + ((size_t)y * frame.width + x) * 4;
            rgb.insert(rgb.end(), {p[2], p[1], p[0]});
        }
    return rgb;
}

}  // namespace

void CaptureLog(int, const char *format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::lock_guard<std::mutex> hold(logLock);
    logLines.push_back(line);
}

bool WritingCaptureLine() { return false; }

namespace {

// Each frame shows for the time to the next, rounded from the first frame on: the delays add up
// to the recording's length, whatever the frames' own roundings.
TEST(CaptureWriter, DelaysComeFromTheClock)
{
    struct Case {
        const char *name;
        std::vector<double> shown;  // the frames' times, then the recording's end
        std::vector<int> delays;
    } cases[] = {
        {"every sixth of a second", {0, 1 / 6.0, 2 / 6.0, 3 / 6.0, 4 / 6.0, 5 / 6.0, 1}, {17, 16, 17, 17, 16, 17}},
        {"stopped in the frame it started", {5, 5}, {0}},
        {"an uneven clock", {0.004, 0.171, 0.3451, 0.5, 2.2}, {17, 17, 16, 170}},
        {"a slow frame", {0, 0.55, 0.72}, {55, 17}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> delays;
        int sum = 0;
        for (size_t i = 0; i + 1 < c.shown.size(); i++) {
            delays.push_back(FrameDelayCs(c.shown[0], c.shown[i], c.shown[i + 1]));
            sum += delays.back();
        }
        EXPECT_EQ(delays, c.delays);
        EXPECT_EQ(sum, (int)std::lround((c.shown.back() - c.shown[0]) * 100));
    }
}

// A recording's file holds its frames as given, each shown for as long as it was on screen,
// the last one until the end; frames that share their pixels (a still picture) are fine.
TEST(CaptureWriter, RecordingPlaysAsLongAsItTook)
{
    InScratchFolder scratch;
    TakeLog();
    std::vector<FrameRead> frames = {TestFrame(40, 30, 1), TestFrame(40, 30, 2), TestFrame(40, 30, 2), TestFrame(40, 30, 3)};
    frames[2] = frames[1];
    const double t = 100;
    const std::vector<double> times = {t, t + 0.17, t + 0.333, t + 0.5, t + 0.75};
    int id = OpenRecording(40, 30);
    ASSERT_NE(id, 0);
    for (size_t i = 0; i < frames.size(); i++) {
        EXPECT_TRUE(RecordingGoesOn(id));
        EXPECT_TRUE(RecordingHasRoom(id));
        AddRecordingFrame(id, frames[i], times[i]);
    }
    CloseRecording(id, times.back());
    ASSERT_TRUE(WaitForCaptures(10));
    std::vector<std::string> log = TakeLog();
    EXPECT_EQ(log, (std::vector<std::string>{"SYSTEM: Start animated GIF recording: screenrec000.gif",
                                             "SYSTEM: Finish animated GIF recording"}));
    GifFrames gif = ReadGif("screenrec000.gif");
    ASSERT_EQ(gif.error, "");
    ASSERT_EQ(gif.frames.size(), frames.size());
    EXPECT_EQ(gif.delaysCs, (std::vector<int>{17, 16, 17, 25}));
    for (size_t i = 0; i < frames.size(); i++) EXPECT_TRUE(gif.frames[i].rgb == Shown(frames[i])) << "frame " << i;
    EXPECT_EQ(CapturesInWriting(), "");
}

// Screenshots get their files in the order of the presses, each its own frame's pixels; the
// budget refuses the 33rd waiting.
TEST(CaptureWriter, ScreenshotsKeepTheirOrderWithinTheBudget)
{
    InScratchFolder scratch;
    TakeLog();
    std::vector<FrameRead> frames = {TestFrame(64, 48, 1), TestFrame(64, 48, 2), TestFrame(64, 48, 3)};
    for (const FrameRead &frame : frames) {
        ASSERT_TRUE(ReserveScreenshot(frame.width, frame.height));
        EXPECT_TRUE(ScreenshotsWaitForFrame());
        GiveScreenshotsFrame(frame);
        EXPECT_FALSE(ScreenshotsWaitForFrame());
    }
    ASSERT_TRUE(WaitForCaptures(10));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"SYSTEM: [screenshot000.png] Screenshot taken successfully",
                                                   "SYSTEM: [screenshot001.png] Screenshot taken successfully",
                                                   "SYSTEM: [screenshot002.png] Screenshot taken successfully"}));
    for (size_t i = 0; i < frames.size(); i++) {
        std::string error;
        Picture p = ReadPng("screenshot00" + std::to_string(i) + ".png", &error);
        EXPECT_EQ(error, "");
        EXPECT_TRUE(p.rgb == Shown(frames[i])) << "screenshot " << i;
    }

    // Reserved in one frame, they share its pixels: 33 of them fit the bytes, not the count.
    for (int i = 0; i < MaxWaitingShots; i++) ASSERT_TRUE(ReserveScreenshot(64, 48)) << i;
    EXPECT_FALSE(ReserveScreenshot(64, 48));
    FailWaitingScreenshots("the test let them go");
    std::vector<std::string> log = TakeLog();
    EXPECT_EQ(log.size(), (size_t)MaxWaitingShots);
    EXPECT_EQ(log.back(), "SYSTEM: Screenshot failed, not saved: the test let them go");
    EXPECT_TRUE(WaitForCaptures(10));
}

}  // namespace
