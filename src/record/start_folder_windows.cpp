// The capture files' calls on Windows: by the start folder's absolute path, kept in UTF-8 and
// handed to the wide calls as UTF-16 (wide_text.h), of any length the system takes; files
// opened in binary mode (text mode would write each 0x0A byte as 0x0D 0x0A) and not
// inherited; a writer's hold is a second descriptor of the open file, which Windows' sharing
// rules see.
// SPDX-License-Identifier: Zlib
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "start_folder.h"
#include "wide_text.h"

namespace {

std::wstring PathOf(const StartFolder &folder, const std::string &name) { return WideText(folder.path + "\\" + name); }

}  // namespace

// The C library's _wgetcwd stops at MAX_PATH characters; the system's call says how many it needs.
bool OpenStartFolder(StartFolder *folder)
{
    std::wstring path(GetCurrentDirectoryW(0, nullptr), L'\0');
    DWORD length = path.empty() ? 0 : GetCurrentDirectoryW((DWORD)path.size(), path.data());
    if (length == 0 || length >= path.size()) {
        errno = ENOENT;
        return false;
    }
    path.resize(length);
    folder->path = Utf8Text(path);
    return true;
}

bool StartFolderOpen(const StartFolder &folder) { return !folder.path.empty(); }

void CloseStartFolder(StartFolder *folder) { folder->path.clear(); }

bool StartFolderGone(const StartFolder &folder)
{
    struct _stat64 st;
    return !folder.path.empty() && _wstat64(WideText(folder.path).c_str(), &st) != 0 && errno == ENOENT;
}

bool FileInFolderExists(const StartFolder &folder, const std::string &name)
{
    struct _stat64 st;
    return _wstat64(PathOf(folder, name).c_str(), &st) == 0 || errno != ENOENT;
}

int CreateFileInFolder(const StartFolder &folder, const std::string &name)
{
    return _wopen(PathOf(folder, name).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
}

// _wrename() never replaces a file on Windows; it says EACCES when the new name is taken.
bool RenameInFolder(const StartFolder &folder, const std::string &from, const std::string &to)
{
    if (_wrename(PathOf(folder, from).c_str(), PathOf(folder, to).c_str()) == 0) return true;
    if (FileInFolderExists(folder, to)) errno = EEXIST;
    return false;
}

bool RemoveFileInFolder(const StartFolder &folder, const std::string &name)
{
    return _wunlink(PathOf(folder, name).c_str()) == 0;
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

// The C library's opendir() goes through the ANSI code page.
std::vector<std::string> NamesInCurrentFolder()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(L"*", &found);
    if (find == INVALID_HANDLE_VALUE) return names;
    do names.push_back(Utf8Text(found.cFileName));
    while (FindNextFileW(find, &found));
    FindClose(find);
    return names;
}

// A file that anybody has open cannot be opened for oneself alone.
bool LookAtPart(const std::string &name, PartLook *look)
{
    const std::wstring path = WideText(name);
    struct _stat64 st;
    if (_wstat64(path.c_str(), &st) != 0) return false;
    look->regular = (st.st_mode & _S_IFREG) != 0;
    if (!look->regular) return true;
    int fd = -1;
    look->held = _wsopen_s(&fd, path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYRW, 0) != 0;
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
