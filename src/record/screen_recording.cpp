// The GIF recording: frames read back from OpenGL, encoded a slice per frame so that no frame
// of the program pays for a whole one, and written to a temporary name that becomes the
// final one only when the recording has been finished properly.
#include "screen_recording.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gif_file.h"
#include "raylib.h"
#include "rlgl.h"
#include "start_folder.h"

namespace {

constexpr int FramesPerCapture = 10;  // every 10th frame goes into the file ...
constexpr int CaptureDelayCs = 10;    // ... shown for 10 hundredths of a second
constexpr int BlinkFrames = 15;       // the indicator is on and off for this many frames
constexpr int MaxNumber = 99999;

struct Recording {
    bool active = false;
    int frames = 0;  // frames since the start
    int width = 0, height = 0;
    StartFolder folder;  // the folder current at start
    std::string name, temp;
    GifFile gif;
    std::vector<uint8_t> pixels;  // the frame last read back, bottom row first
};

Recording recording;

std::string NameFor(int number)
{
    char name[32];
    std::snprintf(name, sizeof name, "screenrec%03i.gif", number);
    return name;
}

// Creates the temporary file of the first number whose file, finished or not, is not there
// yet. Returns its descriptor, or -1 with errno set.
int CreateFirstFree(Recording *r)
{
    for (int number = 0; number <= MaxNumber; number++) {
        r->name = NameFor(number);
        r->temp = r->name + ".part";
        if (FileInFolderExists(r->folder, r->name) || FileInFolderExists(r->folder, r->temp)) continue;
        int fd = CreateFileInFolder(r->folder, r->temp);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives the finished file its final name, never over an existing file: when the name was
// taken meanwhile, the next free number is used.
bool Publish(Recording *r)
{
    for (int number = 0; number <= MaxNumber; number++) {
        if (RenameInFolder(r->folder, r->temp, r->name)) return true;
        if (errno != EEXIST) return false;
        r->name = NameFor(number);
    }
    errno = EEXIST;
    return false;
}

void Reset(Recording *r)
{
    CloseStartFolder(&r->folder);
    r->active = false;
    r->gif = GifFile{};
    r->pixels = std::vector<uint8_t>();
    r->name.clear();
    r->temp.clear();
}

// Ends a recording that cannot go on: says why, and leaves no file behind.
void Fail(Recording *r, const std::string &why)
{
    TraceLog(LOG_WARNING, "SYSTEM: GIF recording failed, %s not saved: %s", r->name.c_str(), why.c_str());
    AbandonGifFile(&r->gif);
    if (!r->temp.empty()) RemoveFileInFolder(r->folder, r->temp);
    Reset(r);
}

// The finished frame, before it is presented: what the window is about to show. In BGRA,
// the order Mesa's software renderer keeps, which halves the cost of the copy.
void ReadBack(Recording *r)
{
    rlDrawRenderBatchActive();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, r->width, r->height, GL_BGRA, GL_UNSIGNED_BYTE, r->pixels.data());
}

// Encoding steps per frame that finish a frame before the next one is read back.
int SliceSteps(const GifFile *gif)
{
    return (GifFrameSteps(gif) + FramesPerCapture - 2) / (FramesPerCapture - 1);
}

void DrawIndicator(int height)
{
    DrawCircle(30, height - 20, 10, MAROON);
    DrawText("GIF RECORDING", 50, height - 25, 10, RED);
}

}  // namespace

bool OwnsGifRecording() { return RAYLIB_VERSION_MAJOR >= 6; }

bool ScreenRecordingActive() { return recording.active; }

void StartScreenRecording()
{
    Recording *r = &recording;
    if (r->active) return;
    r->name = NameFor(0);
    if (!OpenStartFolder(&r->folder)) return Fail(r, std::string("cannot open the current folder: ") + std::strerror(errno));
    int fd = CreateFirstFree(r);
    if (fd < 0) {
        std::string why = "cannot create " + r->temp + ": " + std::strerror(errno);
        r->temp.clear();
        return Fail(r, why);
    }
    r->width = GetScreenWidth();
    r->height = GetScreenHeight();
    r->pixels.assign((size_t)r->width * (size_t)r->height * 4, 0);
    if (!OpenGifFile(&r->gif, fd, r->width, r->height)) return Fail(r, r->gif.error);
    r->frames = 0;
    r->active = true;
    TraceLog(LOG_INFO, "SYSTEM: Start animated GIF recording: %s", r->name.c_str());
}

void StopScreenRecording()
{
    Recording *r = &recording;
    if (!r->active) return;
    if (!CloseGifFile(&r->gif)) return Fail(r, r->gif.error);
    if (!Publish(r)) return Fail(r, "cannot rename " + r->temp + ": " + std::strerror(errno));
    TraceLog(LOG_INFO, "SYSTEM: Finish animated GIF recording");
    Reset(r);
}

void RecordScreenFrame()
{
    Recording *r = &recording;
    if (!r->active) return;
    if (GetScreenWidth() != r->width || GetScreenHeight() != r->height) {
        TraceLog(LOG_INFO, "SYSTEM: Window resized to %ix%i: GIF recording ends, %s kept as it stands",
                 GetScreenWidth(), GetScreenHeight(), r->name.c_str());
        return StopScreenRecording();
    }
    r->frames++;
    bool ok;
    if (r->frames % FramesPerCapture == 0) {
        // The frame before must be done before its pixels are overwritten.
        ok = ContinueGifFrame(&r->gif, GifFrameSteps(&r->gif));
        if (ok) ReadBack(r);
        ok = ok && StartGifFrame(&r->gif, r->pixels.data() + (size_t)(r->height - 1) * (size_t)r->width * 4,
                                 -4L * r->width, GifBgra, CaptureDelayCs);
    } else {
        ok = ContinueGifFrame(&r->gif, SliceSteps(&r->gif));
    }
    if (!ok) return Fail(r, r->gif.error);
    if ((r->frames / BlinkFrames) % 2 == 1) DrawIndicator(r->height);
}

void HandleRecordingKeys()
{
    if (!OwnsGifRecording()) return;
    if (!IsKeyDown(KEY_LEFT_CONTROL) || !IsKeyPressed(KEY_F12)) return;
    if (recording.active) StopScreenRecording();
    else StartScreenRecording();
}
