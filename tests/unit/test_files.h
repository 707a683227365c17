// Files for the tests of the capture writers, the same way on POSIX systems and on Windows.
// SPDX-License-Identifier: Zlib
#pragma once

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
