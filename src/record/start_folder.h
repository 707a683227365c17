// The folder current when a screenshot or a recording starts, and the few file calls made in
// it. One small file per platform answers them: start_folder_posix.cpp,
// start_folder_windows.cpp. Every file they create is written byte for byte (binary mode
// where the platform has a text mode).
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>
#include <vector>

struct StartFolder {
    int fd = -1;       // POSIX: the folder itself, so that a later change of folder does not matter
    std::string path;  // Windows: its absolute path
};

// False with errno set when the current folder cannot be opened.
bool OpenStartFolder(StartFolder *folder);
bool StartFolderOpen(const StartFolder &folder);
void CloseStartFolder(StartFolder *folder);
// True when the folder itself was removed since it was opened.
bool StartFolderGone(const StartFolder &folder);

// True when name is there, or cannot be told apart from being there (any error but "no such file").
bool FileInFolderExists(const StartFolder &folder, const std::string &name);
// Creates name, which must not exist yet, for writing; never through a link, never waiting on
// what is there (O_EXCL fails on a FIFO or a device too). A descriptor, or -1 with errno set.
int CreateFileInFolder(const StartFolder &folder, const std::string &name);
// Renames from to to, never over an existing file: false with errno EEXIST when to is taken.
bool RenameInFolder(const StartFolder &folder, const std::string &from, const std::string &to);
bool RemoveFileInFolder(const StartFolder &folder, const std::string &name);

// A hold on the file open as fd, kept while it is written (until LetGo), by which another
// process tells that somebody writes it; taken again for a moment when another process's look
// at the file is in the way. A descriptor, or -1.
int HoldWhileWritten(int fd);
void LetGo(int hold);
// Before the file is renamed or removed: Windows does neither to a file that is open, so
// the hold ends there (and *hold becomes -1); elsewhere it lasts until LetGo.
void LetGoBeforeRename(int *hold);
// The names in the current folder (none where it cannot be read).
std::vector<std::string> NamesInCurrentFolder();
// A temporary file found in the current folder, as far as can be told without waiting on it:
// what it is, whether somebody holds it for writing, and its first and last bytes.
struct PartLook {
    bool regular = false;  // a regular file, not a FIFO, device, link or folder
    bool held = false;     // somebody writes it
    std::string head, tail;  // up to 8 bytes each
};
// Looks at name without following a link, and opens only a regular file, without waiting.
// False when it cannot be looked at.
bool LookAtPart(const std::string &name, PartLook *look);
