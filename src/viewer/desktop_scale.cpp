// The desktop's scale and the largest one the screen holds (desktop_scale.h).
// SPDX-License-Identifier: Zlib
#include "desktop_scale.h"

#include <algorithm>

#include "messages.h"

namespace {

// A plain decimal number, digits with at most one point among them, read without the locale
// (a German one would stop at the point); false for anything else. Large ones count as
// LargestAskedScale * 96, more than any scale needs.
bool ReadNumber(const char *text, double *value)
{
    double whole = 0, part = 0, unit = 1;
    bool point = false, digits = false;
    for (const char *c = text; *c != '\0'; c++) {
        if (*c == '.' && !point) {
            point = true;
            continue;
        }
        if (*c < '0' || *c > '9') return false;
        digits = true;
        if (point) part += (*c - '0') * (unit /= 10);
        else whole = std::min(whole * 10 + (*c - '0'), (double)LargestAskedScale * 96);
    }
    *value = whole + part;
    return digits;
}

// The value as the log shows it: at most 40 characters, anything unprintable as '?'.
std::string Shown(const char *text)
{
    std::string shown;
    for (const char *c = text; *c != '\0' && shown.size() < 40; c++) shown += *c >= ' ' && *c <= '~' ? *c : '?';
    return shown;
}

}  // namespace

AskedScale DesktopScale(const char *ondaluxScale, const char *gdkScale, const char *xftDpi)
{
    struct Source {
        const char *name, *value;
        double per;  // what makes a scale of 1
    } sources[] = {{"ONDALUX_SCALE", ondaluxScale, 1}, {"GDK_SCALE", gdkScale, 1}, {"Xft.dpi", xftDpi, 96}};
    AskedScale asked = {1, {}};
    for (const Source &s : sources) {
        if (s.value == nullptr) continue;
        double value = 0;
        if (ReadNumber(s.value, &value) && value > 0) {
            asked.scale = (int)std::clamp(value / s.per, 1.0, (double)LargestAskedScale);
            return asked;
        }
        asked.lines.push_back(Formatted(Translated("%s is \"%s\", not a positive number: passed over"), s.name,
                                        Shown(s.value).c_str()));
    }
    return asked;
}

int ReadableScale(int scale, Extent picture, Area workArea, Extent room, std::string *line)
{
    int readable = 1;
    while (readable < scale) {
        int next = readable + 1;
        if (FitInto({picture.width * next, picture.height * next}, room).width / next < NarrowestPicture) break;
        readable = next;
    }
    if (readable != scale)
        *line = Formatted(Translated("desktop scale %i: %ix%i at that scale leaves a picture narrower than %i on the "
                                     "screen's work area of %ix%i: scale %i instead"),
                          scale, picture.width, picture.height, NarrowestPicture, workArea.width, workArea.height,
                          readable);
    return readable;
}

int FittingScale(int scale, Extent picture, Area workArea, Extent room, std::string *line)
{
    int fitting = 1;
    while (fitting < scale && picture.width * (fitting + 1) <= room.width && picture.height * (fitting + 1) <= room.height)
        fitting++;
    if (fitting != scale)
        *line = Formatted(Translated("desktop scale %i: %ix%i at that scale does not fit the screen's work area of "
                                     "%ix%i: scale %i instead"),
                          scale, picture.width, picture.height, workArea.width, workArea.height, fitting);
    return fitting;
}
