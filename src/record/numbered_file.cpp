// Numbered files written under a temporary name and renamed when complete, with the POSIX
// calls for it: openat, renameat2 without replace, flock.
#include "numbered_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr int MaxNumber = 99999;

std::string NameFor(const char *pattern, int number)
{
    char name[64];
    std::snprintf(name, sizeof name, pattern, number);
    return name;
}

bool Exists(int folder, const std::string &name)
{
    struct stat st;
    return fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

std::string Reason(const std::string &what) { return what + ": " + std::strerror(errno); }

// Creates the temporary file of the first number whose file, finished or not, is not there
// yet. Returns its descriptor, or -1 with errno set.
int CreateFirstFree(NumberedFile *f, const char *pattern)
{
    for (int number = 0; number <= MaxNumber; number++) {
        f->name = NameFor(pattern, number);
        f->temp = f->name + ".part";
        if (Exists(f->folder, f->name) || Exists(f->folder, f->temp)) continue;
        int fd = openat(f->folder, f->temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// True when name is pattern's name for some number, followed by ".part".
bool IsPartOf(const char *pattern, const std::string &name)
{
    int number = 0, length = 0;
    std::string format = std::string(pattern) + ".part%n";
    return std::sscanf(name.c_str(), format.c_str(), &number, &length) == 1 && (size_t)length == name.size() &&
           NameFor(pattern, number) + ".part" == name;
}

}  // namespace

int CreateNumberedFile(NumberedFile *f, const char *pattern, std::string *why)
{
    f->name = NameFor(pattern, 0);
    f->folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (f->folder < 0) {
        *why = Reason("cannot open the current folder");
        return -1;
    }
    int fd = CreateFirstFree(f, pattern);
    if (fd < 0) {
        *why = Reason("cannot create " + f->temp);
        f->temp.clear();
        return -1;
    }
    f->lock = dup(fd);
    if (f->lock >= 0) flock(f->lock, LOCK_EX | LOCK_NB);
    return fd;
}

bool PublishNumberedFile(NumberedFile *f, const char *pattern, std::string *why)
{
    for (int number = 0;;) {
        if (renameat2(f->folder, f->temp.c_str(), f->folder, f->name.c_str(), RENAME_NOREPLACE) == 0) break;
        if (errno == EINVAL || errno == ENOSYS) {  // a file system without RENAME_NOREPLACE
            if (Exists(f->folder, f->name)) errno = EEXIST;
            else if (renameat(f->folder, f->temp.c_str(), f->folder, f->name.c_str()) == 0) break;
            if (errno != EEXIST) {
                *why = Reason("cannot rename " + f->temp);
                return false;
            }
        } else if (errno != EEXIST) {
            *why = Reason("cannot rename " + f->temp);
            return false;
        }
        // The name is taken: the next number whose file nobody else is writing either.
        do {
            if (number > MaxNumber) {
                errno = EEXIST;
                *why = Reason("cannot rename " + f->temp);
                return false;
            }
            f->name = NameFor(pattern, number++);
        } while (f->name + ".part" != f->temp && Exists(f->folder, f->name + ".part"));
    }
    ReleaseNumberedFile(f);
    return true;
}

bool RemoveNumberedFile(NumberedFile *f)
{
    bool removed = f->folder < 0 || f->temp.empty() || unlinkat(f->folder, f->temp.c_str(), 0) == 0;
    ReleaseNumberedFile(f);
    return removed;
}

void ReleaseNumberedFile(NumberedFile *f)
{
    if (f->lock >= 0) close(f->lock);
    if (f->folder >= 0) close(f->folder);
    f->lock = f->folder = -1;
}

std::vector<std::string> AbandonedParts(const std::vector<const char *> &patterns)
{
    std::vector<std::string> left;
    DIR *dir = opendir(".");
    if (dir == nullptr) return left;
    while (dirent *e = readdir(dir)) {
        std::string name = e->d_name;
        bool ours = false;
        for (const char *pattern : patterns) ours = ours || IsPartOf(pattern, name);
        if (!ours) continue;
        int fd = openat(dirfd(dir), name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // A writer holds its file's lock until it is done; a free lock means nobody writes it.
        if (flock(fd, LOCK_SH | LOCK_NB) == 0) left.push_back(name);
        close(fd);
    }
    closedir(dir);
    std::sort(left.begin(), left.end());
    return left;
}
