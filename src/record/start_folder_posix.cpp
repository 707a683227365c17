// The capture files' calls on POSIX systems: relative to a descriptor of the start folder, a
// writer's hold is an flock() lock.
// SPDX-License-Identifier: Zlib
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "start_folder.h"

bool OpenStartFolder(StartFolder *folder)
{
    folder->fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return folder->fd >= 0;
}

bool StartFolderOpen(const StartFolder &folder) { return folder.fd >= 0; }

void CloseStartFolder(StartFolder *folder)
{
    if (folder->fd >= 0) close(folder->fd);
    folder->fd = -1;
}

bool StartFolderGone(const StartFolder &folder)
{
    struct stat st;
    return folder.fd >= 0 && fstat(folder.fd, &st) == 0 && st.st_nlink == 0;
}

bool FileInFolderExists(const StartFolder &folder, const std::string &name)
{
    struct stat st;
    return fstatat(folder.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

int CreateFileInFolder(const StartFolder &folder, const std::string &name)
{
    return openat(folder.fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}

bool RenameInFolder(const StartFolder &folder, const std::string &from, const std::string &to)
{
    if (renameat2(folder.fd, from.c_str(), folder.fd, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without RENAME_NOREPLACE: look first.
    if (FileInFolderExists(folder, to)) {
        errno = EEXIST;
        return false;
    }
    return renameat(folder.fd, from.c_str(), folder.fd, to.c_str()) == 0;
}

bool RemoveFileInFolder(const StartFolder &folder, const std::string &name)
{
    return unlinkat(folder.fd, name.c_str(), 0) == 0;
}

int HoldWhileWritten(int fd)
{
    int hold = dup(fd);
    // Another program's look holds a shared lock for a moment (LookAtPart).
    for (int tries = 0; hold >= 0 && flock(hold, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK && tries < 100; tries++)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return hold;
}

void LetGo(int hold)
{
    if (hold >= 0) close(hold);
}

void LetGoBeforeRename(int *) {}

std::vector<std::string> NamesInCurrentFolder()
{
    std::vector<std::string> names;
    DIR *dir = opendir(".");
    if (dir == nullptr) return names;
    while (const dirent *e = readdir(dir)) names.push_back(e->d_name);
    closedir(dir);
    return names;
}

// Up to size bytes at offset; as many as there are.
static std::string ReadAt(int fd, off_t offset, size_t size)
{
    std::string bytes(size, '\0');
    ssize_t got = pread(fd, bytes.data(), size, offset);
    bytes.resize(got > 0 ? (size_t)got : 0);
    return bytes;
}

bool LookAtPart(const std::string &name, PartLook *look)
{
    struct stat st;
    if (lstat(name.c_str(), &st) != 0) return false;
    look->regular = S_ISREG(st.st_mode);
    if (!look->regular) return true;  // a FIFO or a device is never opened: that could wait or do something
    // O_NONBLOCK as well: what is there may have been swapped for a FIFO since.
    int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    look->regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (look->regular) {
        // A writer holds its file's lock until it is done; a free lock means nobody writes it.
        look->held = flock(fd, LOCK_SH | LOCK_NB) != 0;
        look->head = ReadAt(fd, 0, 8);
        look->tail = ReadAt(fd, st.st_size > 8 ? st.st_size - 8 : 0, 8);
    }
    close(fd);
    return true;
}
