// Two halves of a piece of work at once, on two threads where the platform has them.
// SPDX-License-Identifier: Zlib
#pragma once

#include <functional>

// Runs work(0) on the calling thread and work(1) on another one at the same time, and returns
// when both are done; both on the calling thread, one after the other, where no second thread
// can be had. The two parts must not write to the same memory.
void RunInTwo(const std::function<void(int part)> &work);
