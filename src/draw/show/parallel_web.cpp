// Two parts of a piece of work (see parallel.h) in a web page, built without threads: one
// after the other.
// SPDX-License-Identifier: Zlib
#include "parallel.h"

void RunInTwo(const std::function<void(int part)> &work)
{
    work(0);
    work(1);
}
