// Numbered files in the browser: written into emscripten's in-memory file system under a
// temporary name (NAME.part), and handed to the browser as a download once complete. A
// handed-over file stays there emptied, its name taken, so that the numbers go on for as
// long as the page is open; nothing else writes there.
// SPDX-License-Identifier: Zlib
#include "numbered_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// The page's side (src/web/library.js): offers the bytes as a download named name.
extern "C" void OndaluxOfferDownload(const char *name, const unsigned char *data, int size);

namespace {

bool Exists(const std::string &name)
{
    struct stat st;
    return stat(name.c_str(), &st) == 0;
}

std::string Reason(const std::string &what) { return what + ": " + std::strerror(errno); }

bool ReadAll(const std::string &name, std::vector<unsigned char> *bytes)
{
    int fd = open(name.c_str(), O_RDONLY);
    struct stat st;
    if (fd < 0) return false;
    bool ok = fstat(fd, &st) == 0;
    if (ok) bytes->resize((size_t)st.st_size);
    for (size_t done = 0; ok && done < bytes->size();) {
        ssize_t got = read(fd, bytes->data() + done, bytes->size() - done);
        ok = got > 0;
        if (ok) done += (size_t)got;
    }
    close(fd);
    return ok;
}

}  // namespace

int CreateNumberedFile(NumberedFile *f, const char *pattern, std::string *why)
{
    for (int number = 0; number <= MaxFileNumber; number++) {
        f->name = NumberedName(pattern, number);
        f->temp = f->name + ".part";
        if (Exists(f->name) || Exists(f->temp)) continue;
        int fd = open(f->temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) *why = Reason(Formatted(Translated("cannot create %s"), f->temp.c_str()));
        return fd;
    }
    *why = NoNumberLeft(pattern);
    f->name.clear();
    f->temp.clear();
    return -1;
}

bool PublishNumberedFile(NumberedFile *f, const char *, std::string *why)
{
    std::vector<unsigned char> bytes;
    if (!ReadAll(f->temp, &bytes) || rename(f->temp.c_str(), f->name.c_str()) != 0) {
        *why = Reason(Formatted(Translated("cannot hand over %s"), f->temp.c_str()));
        return false;
    }
    OndaluxOfferDownload(f->name.c_str(), bytes.data(), (int)bytes.size());
    truncate(f->name.c_str(), 0);
    return true;
}

bool KeepsUnpublishedFiles() { return false; }

bool RemoveNumberedFile(NumberedFile *f, std::string *why)
{
    bool removed = f->temp.empty() || unlink(f->temp.c_str()) == 0;
    if (!removed && why != nullptr) *why = Reason(Translated("cannot remove it"));
    return removed;
}

void ReleaseNumberedFile(NumberedFile *) {}

void KeepNumberedFileHeld(NumberedFile *) {}

std::vector<LeftPart> LeftParts(const std::vector<const char *> &) { return {}; }
