// The folders a desktop's user-dirs.dirs names (XDG_PICTURES_DIR="$HOME/Pictures" and the
// like), read as text: the file is shell syntax, but nothing in it is ever run or expanded
// but a leading $HOME.
// SPDX-License-Identifier: Zlib
#pragma once

#include <string>

// The folder that the last line "name=..." of text names, with home in place of a leading
// $HOME; "" when no line names one the way xdg-user-dirs writes them: a double-quoted value
// that begins with $HOME (alone or followed by /) or with /, in which a backslash escapes
// $ ` " and \, and no other $ or ` stands.
std::string UserDirInText(const std::string &text, const std::string &name, const std::string &home);
