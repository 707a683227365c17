// The window sizes at which the CPU lines are checked against the renderer: a window edge
// dragged, a new size every frame, costs one check per class of sizes, while every size that
// the window stays at is checked itself.
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include "size_verdicts.h"

namespace {

// One frame after the other, in this order: the size asked about, what the check finds if it
// is made, and what must come of it.
struct Frame {
    const char *name;
    int width, height;
    bool checkFinds;
    bool checked, verdict;
};

TEST(SizeVerdicts, OneCheckPerClassWhileResizingAndPerSizeWhereTheWindowStays)
{
    const Frame frames[] = {
        {"the first size is checked", 1728, 972, true, true, true},
        {"a size in passing takes its class's verdict", 1729, 973, false, false, true},
        {"and another", 1801, 1000, false, false, true},
        {"met again in the next frame, it is checked", 1801, 1000, true, true, true},
        {"a size checked is not checked again", 1728, 972, false, false, true},
        {"another class: a width of 12 bits", 2048, 972, true, true, true},
        {"a height of 11 bits, another class", 1728, 1024, false, true, false},
        {"a failed class gives no for a size in passing", 1729, 1100, true, false, false},
        {"met again, that size is checked and may pass", 1729, 1100, true, true, true},
        {"a size that fails in a class that passed", 1700, 960, true, false, true},
        {"", 1700, 960, false, true, false},
        {"spoils the class for sizes in passing", 1701, 961, true, false, false},
        {"but not for sizes checked", 1801, 1000, false, false, true},
        {"nor for other classes", 2049, 972, true, false, true},
    };
    SizeVerdicts v;
    for (const Frame &f : frames) {
        bool check;
        bool same = KnownVerdict(&v, f.width, f.height, &check);
        if (check) {
            Checked(&v, f.width, f.height, f.checkFinds);
            same = f.checkFinds;
        }
        EXPECT_EQ(check, f.checked) << f.name << " (" << f.width << " x " << f.height << ")";
        EXPECT_EQ(same, f.verdict) << f.name << " (" << f.width << " x " << f.height << ")";
    }
}

}  // namespace
