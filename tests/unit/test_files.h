// Files for the tests of the capture writers, the same way on POSIX systems and on Windows.
// SPDX-License-Identifier: Zlib
#pragma once

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif
#include <unistd.h>

#include <cstdio>
#include <string>

// A descriptor for writing a new or emptied file, in binary mode where the platform has a
// text mode (as the programs' own files are); -1 when it cannot be made.
inline int CreateForWriting(const std::string &path)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return -1;
    int fd = dup(fileno(file));
    std::fclose(file);
    return fd;
}

// A FIFO and a symbolic link at name, where the platform has them: false on Windows.
inline bool MakeFifo(const std::string &name)
{
#ifdef _WIN32
    (void)name;
    return false;
#else
    return mkfifo(name.c_str(), 0644) == 0;
#endif
}

inline bool MakeLink(const std::string &target, const std::string &name)
{
#ifdef _WIN32
    (void)target, (void)name;
    return false;
#else
    return symlink(target.c_str(), name.c_str()) == 0;
#endif
}

// Windows keeps what a process has open: a current folder cannot be removed, and the tests
// that take every number would take minutes through wine.
#ifdef _WIN32
constexpr bool OnWindows = true;
#else
constexpr bool OnWindows = false;
#endif

// While it lives, no descriptor can be opened (the limit is the lowest free one); false in
// held where that cannot be done (Windows).
struct NoFreeDescriptors {
    bool held = false;
#ifndef _WIN32
    struct rlimit before = {};
    NoFreeDescriptors()
    {
        int lowest = dup(0);
        if (lowest < 0 || getrlimit(RLIMIT_NOFILE, &before) != 0) return;
        close(lowest);
        struct rlimit none = {(rlim_t)lowest, before.rlim_max};
        held = setrlimit(RLIMIT_NOFILE, &none) == 0;
    }
    ~NoFreeDescriptors()
    {
        if (held) setrlimit(RLIMIT_NOFILE, &before);
    }
#endif
};
