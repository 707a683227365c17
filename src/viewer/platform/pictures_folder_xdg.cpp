// The Pictures folder on Linux and other free desktops: the one XDG_PICTURES_DIR names in
// user-dirs.dirs (xdg-user-dirs writes it, in the user's language: ~/Bilder, ~/Obrazy),
// else ~/Pictures where it exists, else the home folder.
// SPDX-License-Identifier: Zlib
#include "pictures_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "messages.h"
#include "user_dirs.h"

namespace {

// A real user-dirs.dirs holds a few hundred bytes.
constexpr size_t MostUserDirsBytes = 64 << 10;

std::string HomeFolder()
{
    const char *home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    const passwd *user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/' ? user->pw_dir : "";
}

std::string UserDirsFile(const std::string &home)
{
    const char *config = std::getenv("XDG_CONFIG_HOME");
    return (config != nullptr && config[0] == '/' ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
}

// The file's text where it is a regular file, never waiting on what is there (a FIFO, say).
std::string ReadUserDirs(const std::string &path)
{
    std::string text;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return text;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        text.resize(MostUserDirsBytes);
        ssize_t got = read(fd, text.data(), text.size());
        text.resize(got > 0 ? (size_t)got : 0);
    }
    close(fd);
    return text;
}

// The log's line: where the captures go, and what went wrong on the way there, if anything.
FolderLine Going(const std::string &wrong, const std::string &where)
{
    // TRANSLATORS: %s is one of the folders below ("the Pictures folder, /home/...").
    std::string going = Formatted(Translated("screenshots and recordings go into %s"), where.c_str());
    return {!wrong.empty(), "SYSTEM: " + (wrong.empty() ? "" : wrong + "; ") + going};
}

}  // namespace

FolderLine EnterPicturesFolder()
{
    const std::string home = HomeFolder();
    if (home.empty()) return Going(Translated("no home folder"), Translated("the folder the program was started in"));
    std::string wrong;
    const std::string named = UserDirInText(ReadUserDirs(UserDirsFile(home)), "XDG_PICTURES_DIR", home);
    if (!named.empty()) {
        if (chdir(named.c_str()) == 0) return Going("", Formatted(Translated("the Pictures folder, %s"), named.c_str()));
        const int error = errno;
        wrong = Formatted(Translated("cannot enter %s (XDG_PICTURES_DIR): %s"), named.c_str(), std::strerror(error));
    }
    const std::string pictures = home + "/Pictures";
    if (chdir(pictures.c_str()) == 0) return Going(wrong, Formatted(Translated("the Pictures folder, %s"), pictures.c_str()));
    if (wrong.empty()) wrong = Translated("no Pictures folder (XDG_PICTURES_DIR, ~/Pictures)");
    if (chdir(home.c_str()) == 0) return Going(wrong, Formatted(Translated("the home folder, %s"), home.c_str()));
    const int error = errno;
    return Going(wrong + "; " + Formatted(Translated("cannot enter the home folder %s: %s"), home.c_str(), std::strerror(error)),
                 Translated("the folder the program was started in"));
}

const char *PicturesFolderHelp()
{
    // TRANSLATORS: follows "the user's Pictures folder" in --help's last sentence.
    return Translated(" (XDG_PICTURES_DIR in ~/.config/user-dirs.dirs,\n  else ~/Pictures, else the home folder)");
}
