// A folder that writes slowly, as a network home folder or a FUSE mount does, for the window
// tests: preloaded into a program (LD_PRELOAD), it makes each write to a file in the folder
// SLOW_FOLDER take as long as SLOW_FOLDER_BYTES_PER_SECOND allow, and each file's creation,
// rename and removal there take SLOW_FOLDER_CALL_MS. Everything else goes through untouched.
// SPDX-License-Identifier: Zlib
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

struct Slowness {
    std::string folder;  // with a trailing slash
    double bytesPerSecond = 100000;
    int callMs = 0;
};

const Slowness &Settings()
{
    static const Slowness settings = [] {
        Slowness s;
        if (const char *folder = std::getenv("SLOW_FOLDER")) s.folder = std::string(folder) + "/";
        if (const char *rate = std::getenv("SLOW_FOLDER_BYTES_PER_SECOND")) s.bytesPerSecond = std::atof(rate);
        if (const char *ms = std::getenv("SLOW_FOLDER_CALL_MS")) s.callMs = std::atoi(ms);
        return s;
    }();
    return settings;
}

// The real call of that name.
template <typename Function>
Function Real(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

std::string PathOfDescriptor(int fd)
{
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    return n > 0 ? std::string(path, (size_t)n) : "";
}

bool InFolder(const std::string &path)
{
    const std::string &folder = Settings().folder;
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0;
}

// The path of name taken relative to dirfd, as far as it matters here.
std::string PathAt(int dirfd, const char *name)
{
    if (name[0] == '/') return name;
    char cwd[4096];
    std::string dir = dirfd != AT_FDCWD ? PathOfDescriptor(dirfd) : getcwd(cwd, sizeof cwd) != nullptr ? cwd : "";
    return dir + "/" + name;
}

bool RegularFileInFolder(int fd)
{
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && InFolder(PathOfDescriptor(fd));
}

void SlowCall()
{
    if (Settings().callMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(Settings().callMs));
}

}  // namespace

extern "C" {

// Written in pieces of 16 KiB, each after the time it takes.
ssize_t write(int fd, const void *bytes, size_t size)
{
    static auto real = Real<ssize_t (*)(int, const void *, size_t)>("write");
    if (!RegularFileInFolder(fd)) return real(fd, bytes, size);
    size_t piece = std::min(size, (size_t)16384);
    std::this_thread::sleep_for(std::chrono::duration<double>((double)piece / Settings().bytesPerSecond));
    return real(fd, bytes, piece);
}

int openat(int dirfd, const char *name, int flags, ...)
{
    static auto real = Real<int (*)(int, const char *, int, ...)>("openat");
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list args;
        va_start(args, flags);
        mode = (mode_t)va_arg(args, int);
        va_end(args);
        if (InFolder(PathAt(dirfd, name))) SlowCall();
    }
    return real(dirfd, name, flags, mode);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    static auto real = Real<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    if (InFolder(PathAt(fromDir, from))) SlowCall();
    return real(fromDir, from, toDir, to, flags);
}

int unlinkat(int dirfd, const char *name, int flags)
{
    static auto real = Real<int (*)(int, const char *, int)>("unlinkat");
    if (InFolder(PathAt(dirfd, name))) SlowCall();
    return real(dirfd, name, flags);
}
}
