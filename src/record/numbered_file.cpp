// Numbered files written under a temporary name and renamed when complete, through the
// platform's file calls (start_folder.h).
// SPDX-License-Identifier: Zlib
#include "numbered_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "messages.h"

namespace {

std::string Reason(const std::string &what) { return what + ": " + std::strerror(errno); }

const char *const FolderGone = Translatable("the folder the program started in was removed");

// Creates the temporary file of the first number whose file, finished or not, is not there
// yet. Returns its descriptor, or -1 with errno set (EEXIST when every number is taken).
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

// True when name is pattern's name for some number, followed by ".part". The number is
// read as the pattern writes it: decimal, three digits or more, no leading zero beyond three.
bool IsPartOf(const char *pattern, const std::string &name)
{
    std::string p = pattern;
    size_t at = p.find("%03i");
    std::string before = p.substr(0, at), after = p.substr(at + 4) + ".part";
    if (name.size() < before.size() + 3 + after.size() || name.compare(0, before.size(), before) != 0 ||
        name.compare(name.size() - after.size(), after.size(), after) != 0)
        return false;
    std::string digits = name.substr(before.size(), name.size() - before.size() - after.size());
    return digits.find_first_not_of("0123456789") == std::string::npos && (digits.size() == 3 || digits[0] != '0');
}

// True when the part is a whole PNG or GIF by its first and last bytes: a PNG ends with its
// IEND chunk, a GIF with the end of its last block and its trailer.
bool LooksComplete(const PartLook &look)
{
    static const std::string PngStart("\x89PNG\r\n\x1a\n", 8), PngEnd("IEND\xae\x42\x60\x82", 8);
    static const std::string GifEnd("\x00\x3b", 2);
    auto endsWith = [&](const std::string &end) {
        return look.tail.size() >= end.size() && look.tail.compare(look.tail.size() - end.size(), end.size(), end) == 0;
    };
    if (look.head == PngStart) return endsWith(PngEnd);
    return look.head.compare(0, 6, "GIF89a") == 0 && endsWith(GifEnd);
}

}  // namespace

int CreateNumberedFile(NumberedFile *f, const char *pattern, std::string *why)
{
    f->name.clear();
    f->temp.clear();
    if (!OpenStartFolder(&f->folder)) {
        *why = Reason(Translated("cannot open the current folder"));
        return -1;
    }
    int fd = CreateFirstFree(f, pattern);
    if (fd < 0) {
        int error = errno;
        f->folderGone = StartFolderGone(f->folder);
        if (f->folderGone) *why = Translated(FolderGone);
        else if (error == EEXIST) *why = NoNumberLeft(pattern);
        else *why = Reason(Formatted(Translated("cannot create %s"), f->temp.c_str()));
        if (f->folderGone || error == EEXIST) f->name.clear();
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
        if (errno == ENOENT && StartFolderGone(f->folder)) {
            f->folderGone = true;
            *why = Translated(FolderGone);
            return false;
        }
        if (errno == ENOENT && !FileInFolderExists(f->folder, f->temp)) {
            f->removed = true;
            *why = Formatted(Translated("%s was removed by someone else before it was finished"), f->temp.c_str());
            return false;
        }
        if (errno != EEXIST) {
            *why = Reason(Formatted(Translated("cannot rename %s"), f->temp.c_str()));
            return false;
        }
        // The name is taken: the next number whose file nobody else is writing either.
        do {
            if (number > MaxFileNumber) {
                *why = Formatted(Translated("cannot rename %s"), f->temp.c_str()) + ": " + NoNumberLeft(pattern);
                return false;
            }
            f->name = NumberedName(pattern, number++);
        } while (f->name + ".part" != f->temp && FileInFolderExists(f->folder, f->name + ".part"));
    }
    ReleaseNumberedFile(f);
    return true;
}

bool KeepsUnpublishedFiles() { return true; }

bool RemoveNumberedFile(NumberedFile *f, std::string *why)
{
    LetGoBeforeRename(&f->lock);
    bool removed = !StartFolderOpen(f->folder) || f->temp.empty() || RemoveFileInFolder(f->folder, f->temp) ||
                   errno == ENOENT;
    if (!removed && why != nullptr) *why = Reason(Translated("cannot remove it"));
    if (removed) ReleaseNumberedFile(f);
    else KeepNumberedFileHeld(f);
    return removed;
}

void ReleaseNumberedFile(NumberedFile *f)
{
    LetGo(f->lock);
    f->lock = -1;
    CloseStartFolder(&f->folder);
}

void KeepNumberedFileHeld(NumberedFile *f)
{
    f->lock = -1;  // a descriptor for each such file, for the program's life: there are few
    CloseStartFolder(&f->folder);
}

std::vector<LeftPart> LeftParts(const std::vector<const char *> &patterns)
{
    std::vector<std::string> names;
    for (const std::string &name : NamesInCurrentFolder()) {
        bool ours = false;
        for (const char *pattern : patterns) ours = ours || IsPartOf(pattern, name);
        if (ours) names.push_back(name);
    }
    // A part that seems free is looked at again a moment later: its writer may just have
    // created it and not yet taken its lock.
    std::vector<LeftPart> left;
    for (int look = 0; look < 2 && !names.empty(); look++) {
        if (look > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::vector<std::string> free;
        left.clear();
        for (const std::string &name : names) {
            PartLook seen;
            if (!LookAtPart(name, &seen) || seen.held) continue;
            free.push_back(name);
            left.push_back({name, !seen.regular        ? LeftPart::NotAFile
                                  : LooksComplete(seen) ? LeftPart::Complete
                                                        : LeftPart::Unfinished});
        }
        names = free;
    }
    std::sort(left.begin(), left.end(), [](const LeftPart &a, const LeftPart &b) { return a.name < b.name; });
    return left;
}
