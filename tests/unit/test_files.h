// Files for the tests of the capture writers, the same way on POSIX systems and on Windows.
// SPDX-License-Identifier: Zlib
#pragma once

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// A scratch folder that is the current one while the object lives.
struct InScratchFolder {
    std::filesystem::path before = std::filesystem::current_path(), path;
    InScratchFolder()
    {
        static int count = 0;
        path = std::filesystem::temp_directory_path() /
               ("ondalux-files-" + std::to_string(getpid()) + "-" + std::to_string(count++));
        std::filesystem::create_directories(path);
        std::filesystem::current_path(path);
    }
    ~InScratchFolder()
    {
        std::filesystem::current_path(before);
        std::filesystem::remove_all(path);
    }
};

// Writes bytes as the file at path, new or emptied, byte for byte; false when it cannot.
inline bool WriteBytes(const std::string &path, const std::vector<uint8_t> &bytes)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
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
