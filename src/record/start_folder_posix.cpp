// The recording's file calls on POSIX systems: relative to a descriptor of the start folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "start_folder.h"

bool OpenStartFolder(StartFolder *folder)
{
    folder->fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return folder->fd >= 0;
}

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

void RemoveFileInFolder(const StartFolder &folder, const std::string &name) { unlinkat(folder.fd, name.c_str(), 0); }
