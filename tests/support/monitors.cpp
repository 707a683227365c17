// Monitors of a test's choosing on a private X server (RandR 1.5).
// SPDX-License-Identifier: Zlib
#include "monitors.h"

#include <X11/extensions/Xrandr.h>

#include <string>

void SetMonitors(Display *x, const std::vector<Monitor> &monitors, size_t withOutput)
{
    Window root = DefaultRootWindow(x);
    XRRScreenResources *resources = XRRGetScreenResources(x, root);
    for (size_t i = 0; i < monitors.size(); i++) {
        // One takes the display's own output, which ends the monitor RandR made of it.
        bool output = i == withOutput && resources != nullptr && resources->noutput > 0;
        XRRMonitorInfo *m = XRRAllocateMonitor(x, output ? 1 : 0);
        if (output) m->outputs[0] = resources->outputs[0];
        m->name = XInternAtom(x, ("monitor-" + std::to_string(i)).c_str(), False);
        m->x = monitors[i].x;
        m->y = monitors[i].y;
        m->width = monitors[i].width;
        m->height = monitors[i].height;
        m->mwidth = monitors[i].width / 4;  // millimetres, at about 100 dots per inch
        m->mheight = monitors[i].height / 4;
        XRRSetMonitor(x, root, m);
        XRRFreeMonitors(m);
    }
    if (resources != nullptr) XRRFreeScreenResources(resources);
    XSync(x, False);
}
