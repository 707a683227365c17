// Numbered files written under a temporary name and renamed when complete, through the
// platform's file calls (start_folder.h).
// SPDX-License-Identifier: Zlib
#include "numbered_file.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

std::string Reason(const std::string &what) { return what + ": " + std::strerror(errno); }

// Creates the temporary file of the first number whose file, finished or not, is not there
// yet. Returns its descriptor, or -1 with errno set.
int CreateFirstFree(NumberedFile *f, const char *pattern)
{
    for (int number = 0; number <= MaxFileNumber; number++) {
        f->name = NumberedName(pattern, number);
        f->temp = f->name + ".part";
        if (FileInFolderExists(f->folder, f->name) || FileInFolderExists(f->folder, f->temp)) continue;
        int fd = CreateFileInFolder(f->folder, f->temp);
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
           NumberedName(pattern, number) + ".part" == name;
}

}  // namespace

int CreateNumberedFile(NumberedFile *f, const char *pattern, std::string *why)
{
    f->name = NumberedName(pattern, 0);
    if (!OpenStartFolder(&f->folder)) {
        *why = Reason("cannot open the current folder");
        return -1;
    }
    int fd = CreateFirstFree(f, pattern);
    if (fd < 0) {
        *why = Reason("cannot create " + f->temp);
        f->temp.clear();
        return -1;
    }
    f->lock = HoldWhileWritten(fd);
    return fd;
}

bool PublishNumberedFile(NumberedFile *f, const char *pattern, std::string *why)
{
    LetGoBeforeRename(&f->lock);
    for (int number = 0;;) {
        if (RenameInFolder(f->folder, f->temp, f->name)) break;
        if (errno != EEXIST) {
            *why = Reason("cannot rename " + f->temp);
            return false;
        }
        // The name is taken: the next number whose file nobody else is writing either.
        do {
            if (number > MaxFileNumber) {
                errno = EEXIST;
                *why = Reason("cannot rename " + f->temp);
                return false;
            }
            f->name = NumberedName(pattern, number++);
        } while (f->name + ".part" != f->temp && FileInFolderExists(f->folder, f->name + ".part"));
    }
    ReleaseNumberedFile(f);
    return true;
}

bool KeepsUnpublishedFiles() { return true; }

bool RemoveNumberedFile(NumberedFile *f)
{
    LetGoBeforeRename(&f->lock);
    bool removed = !StartFolderOpen(f->folder) || f->temp.empty() || RemoveFileInFolder(f->folder, f->temp);
    ReleaseNumberedFile(f);
    return removed;
}

void ReleaseNumberedFile(NumberedFile *f)
{
    LetGo(f->lock);
    f->lock = -1;
    CloseStartFolder(&f->folder);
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
        if (ours && NobodyWrites(name)) left.push_back(name);
    }
    closedir(dir);
    std::sort(left.begin(), left.end());
    return left;
}
