// Two parts of a piece of work on two threads (see parallel.h), with the C++ library's threads.
// SPDX-License-Identifier: Zlib
#include <system_error>
#include <thread>

#include "parallel.h"

void RunInTwo(const std::function<void(int part)> &work)
{
    std::thread second;
    try {
        second = std::thread(work, 1);
    } catch (const std::system_error &) {  // no thread to be had: the second part here, after the first
        work(0);
        work(1);
        return;
    }
    work(0);
    second.join();
}
