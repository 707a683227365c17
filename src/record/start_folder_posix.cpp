// The capture files' calls on POSIX systems: relative to a descriptor of the start folder, a
// writer's hold is an flock() lock.
// SPDX-License-Identifier: Zlib
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

bool FileInFolderExists(const StartFolder &folder, const std::string &name)
{
    struct stat st;
    return fstatat(folder.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

int CreateFileInFolder(const StartFolder &folder, const std::string &name)
{
    return openat(folder.fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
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
    if (hold >= 0) flock(hold, LOCK_EX | LOCK_NB);
    return hold;
}

void LetGo(int hold)
{
    if (hold >= 0) close(hold);
}

void LetGoBeforeRename(int *) {}

bool NobodyWrites(const std::string &name)
{
    int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    // A writer holds its file's lock until it is done; a free lock means nobody writes it.
    bool free = flock(fd, LOCK_SH | LOCK_NB) == 0;
    close(fd);
    return free;
}
