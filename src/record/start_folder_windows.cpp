// The capture files' calls on Windows: by the start folder's absolute path, files opened in
// binary mode (text mode would write each 0x0A byte as 0x0D 0x0A) and not inherited; a
// writer's hold is a second descriptor of the open file, which Windows' sharing rules see.
// SPDX-License-Identifier: Zlib
#include <direct.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "start_folder.h"

namespace {

std::string PathOf(const StartFolder &folder, const std::string &name) { return folder.path + "\\" + name; }

}  // namespace

bool OpenStartFolder(StartFolder *folder)
{
    char *path = _getcwd(nullptr, 0);
    if (path == nullptr) return false;
    folder->path = path;
    std::free(path);
    return true;
}

bool StartFolderOpen(const StartFolder &folder) { return !folder.path.empty(); }

void CloseStartFolder(StartFolder *folder) { folder->path.clear(); }

bool FileInFolderExists(const StartFolder &folder, const std::string &name)
{
    struct _stat64 st;
    return _stat64(PathOf(folder, name).c_str(), &st) == 0 || errno != ENOENT;
}

int CreateFileInFolder(const StartFolder &folder, const std::string &name)
{
    return _open(PathOf(folder, name).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
}

// rename() never replaces a file on Windows; it says EACCES when the new name is taken.
bool RenameInFolder(const StartFolder &folder, const std::string &from, const std::string &to)
{
    if (std::rename(PathOf(folder, from).c_str(), PathOf(folder, to).c_str()) == 0) return true;
    if (FileInFolderExists(folder, to)) errno = EEXIST;
    return false;
}

bool RemoveFileInFolder(const StartFolder &folder, const std::string &name)
{
    return _unlink(PathOf(folder, name).c_str()) == 0;
}

int HoldWhileWritten(int fd) { return _dup(fd); }

void LetGo(int hold)
{
    if (hold >= 0) _close(hold);
}

void LetGoBeforeRename(int *hold)
{
    LetGo(*hold);
    *hold = -1;
}

// A file that anybody has open cannot be opened for oneself alone.
bool LookAtPart(const std::string &name, PartLook *look)
{
    struct _stat64 st;
    if (_stat64(name.c_str(), &st) != 0) return false;
    look->regular = (st.st_mode & _S_IFREG) != 0;
    if (!look->regular) return true;
    int fd = -1;
    look->held = _sopen_s(&fd, name.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYRW, 0) != 0;
    if (look->held) return true;
    char bytes[8];
    int got = _read(fd, bytes, sizeof bytes);
    look->head.assign(bytes, got > 0 ? (size_t)got : 0);
    _lseeki64(fd, st.st_size > 8 ? st.st_size - 8 : 0, SEEK_SET);
    got = _read(fd, bytes, sizeof bytes);
    look->tail.assign(bytes, got > 0 ? (size_t)got : 0);
    _close(fd);
    return true;
}
