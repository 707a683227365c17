// The window's scale, size and place on the desktop (window_fit.h): the decisions are
// desktop_scale.cpp's and window_place.cpp's, the facts come through the platform's seams.
// SPDX-License-Identifier: Zlib
#include "window_fit.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "capture_marks.h"
#include "desktop_scale.h"
#include "messages.h"
#include "picture_scale.h"
#include "platform.h"
#include "raylib.h"
#include "window_place.h"

namespace {

// What the window was fitted with, for the check once it is shown.
struct Fitted {
    bool known = false;  // false where the work area cannot be read: the window is left as raylib made it
    bool resizable = false;
    Extent picture = {0, 0};
    int askedScale = 1;
    Area workArea = {0, 0, 0, 0};
    FrameExtents frame = {0, 0, 0, 0};
    WindowPlan plan = {};
    int scale = 1;
    std::string scaleLine;  // why the scale is less than the one asked, else empty
};

Fitted fitted;

unsigned long WindowId() { return (unsigned long)(uintptr_t)GetWindowHandle(); }

FrameExtents ReadFrame()
{
    FrameExtents f;
    ReadFrameExtents(WindowId(), &f.left, &f.right, &f.top, &f.bottom);
    return f;
}

// The scale and the plan for the window in this frame, set on the window: the picture's scale
// or shrinking, the mouse read at the picture's size, the window's size and place, all while
// nothing is drawn yet.
void FitInFrame(FrameExtents frame, Area area)
{
    Extent room = Room(area, frame);
    fitted.frame = frame;
    fitted.scaleLine.clear();
    int scale = fitted.resizable ? ReadableScale(fitted.askedScale, fitted.picture, area, room, &fitted.scaleLine)
                                 : FittingScale(fitted.askedScale, fitted.picture, area, room, &fitted.scaleLine);
    WindowPlan plan = PlanWindow({fitted.picture.width * scale, fitted.picture.height * scale}, fitted.resizable, area,
                                 frame);
    fitted.scale = scale;
    fitted.plan = plan;
    SetPictureScale(scale);
    if (plan.shrunk) {
        SetPictureShrunk(fitted.picture.width, fitted.picture.height, plan.size.width, plan.size.height);
        SetMouseScale((float)fitted.picture.width / (float)plan.size.width,
                      (float)fitted.picture.height / (float)plan.size.height);
    } else {
        SetPictureShrunk(0, 0, 0, 0);
        SetMouseScale(1.0f / (float)scale, 1.0f / (float)scale);
    }
    if (GetScreenWidth() != plan.size.width || GetScreenHeight() != plan.size.height)
        SetWindowSize(plan.size.width, plan.size.height);
    SetWindowPosition(plan.x, plan.y);
    AskForPlace(GetWindowHandle(), plan.x, plan.y, plan.size.width, plan.size.height);
}

// Where the window's frame has its top-left corner now; false where that cannot be read.
bool FramePlace(int *x, int *y)
{
    if (!ReadWindowPlace(WindowId(), x, y)) return false;
    *x -= fitted.frame.left;
    *y -= fitted.frame.top;
    return true;
}

bool OnWorkArea(int x, int y)
{
    const Area &a = fitted.workArea;
    const FrameExtents &f = fitted.frame;
    return x >= a.x && y >= a.y && x + fitted.plan.size.width + f.left + f.right <= a.x + a.width &&
           y + fitted.plan.size.height + f.top + f.bottom <= a.y + a.height;
}

// The window shown where it was not put: asked once more to go to its place, and where the
// window manager keeps it at a place of its own on the work area (weston places windows by
// itself, below its panel), made to fit the part of the work area right of and below it.
void BringOntoWorkArea(int x, int y)
{
    AskForPlace(GetWindowHandle(), fitted.plan.x, fitted.plan.y, fitted.plan.size.width, fitted.plan.size.height);
    for (int waited = 0; waited < 300; waited += 20) {
        WaitTime(0.02);
        if (FramePlace(&x, &y) && OnWorkArea(x, y)) return;
    }
    const Area &a = fitted.workArea;
    if (x < a.x || y < a.y || x >= a.x + a.width || y >= a.y + a.height) {
        TraceLog(LOG_INFO, Translated("WINDOW: the window manager put the window at %i,%i, off the work area"), x, y);
        return;
    }
    TraceLog(LOG_INFO, Translated("WINDOW: the window manager keeps the window at %i,%i: fitted to the work area from there"),
             x, y);
    FitInFrame(fitted.frame, {x, y, a.x + a.width - x, a.y + a.height - y});
}

void LogFitted()
{
    if (!fitted.scaleLine.empty()) TraceLog(LOG_INFO, "WINDOW: %s", fitted.scaleLine.c_str());
    if (!fitted.plan.line.empty()) TraceLog(LOG_INFO, "WINDOW: %s", fitted.plan.line.c_str());
    if (fitted.plan.shrunk)
        ShowCaptureNotice(Translated("This screen is too small for the whole window: shown smaller; ondalux fits it"));
    if (fitted.scale > 1)
        TraceLog(LOG_INFO, Translated("WINDOW: desktop scale %i: the %ix%i picture is shown magnified %i times"),
                 fitted.scale, fitted.picture.width, fitted.picture.height, fitted.scale);
}

}  // namespace

void FitWindowToDesktop(int pictureWidth, int pictureHeight, bool resizable)
{
    std::string dpi = ReadDesktopDpi();
    AskedScale asked = DesktopScale(std::getenv("ONDALUX_SCALE"), std::getenv("GDK_SCALE"), dpi.empty() ? nullptr : dpi.c_str());
    for (const std::string &line : asked.lines) TraceLog(LOG_WARNING, "WINDOW: %s", line.c_str());
    fitted.resizable = resizable;
    fitted.picture = {pictureWidth, pictureHeight};
    fitted.askedScale = asked.scale;
    Area &a = fitted.workArea;
    fitted.known = ReadWorkArea(&a.x, &a.y, &a.width, &a.height);
    // Without a work area there is nothing to tell what scale the screen holds: 1, and the
    // window where raylib put it.
    if (fitted.known) FitInFrame(ReadFrame(), fitted.workArea);
}

float FittedMouseScale()
{
    if (fitted.plan.shrunk) return (float)fitted.picture.width / (float)fitted.plan.size.width;
    return 1.0f / (float)fitted.scale;
}

void KeepWindowOnDesktop()
{
    if (!fitted.known) return;
    FrameExtents frame = ReadFrame();
    const FrameExtents &was = fitted.frame;
    if (frame.left != was.left || frame.right != was.right || frame.top != was.top || frame.bottom != was.bottom)
        FitInFrame(frame, fitted.workArea);
    int x, y;
    if (FramePlace(&x, &y) && !OnWorkArea(x, y)) BringOntoWorkArea(x, y);
    LogFitted();
}
