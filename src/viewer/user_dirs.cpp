// The value of one line of a user-dirs.dirs file, taken apart by hand: what would need the
// shell (a variable, a command) makes the line one that names no folder.
// SPDX-License-Identifier: Zlib
#include "user_dirs.h"

#include <cstring>
#include <sstream>

namespace {

size_t SkipBlanks(const std::string &line, size_t at)
{
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) at++;
    return at;
}

// The double-quoted value at the start of text, unescaped; false where it does not end or
// holds what only a shell would make sense of. What follows the closing quote is left alone.
bool Unquote(const std::string &text, std::string *value)
{
    if (text.empty() || text[0] != '"') return false;
    value->clear();
    for (size_t at = 1; at < text.size(); at++) {
        char c = text[at];
        if (c == '"') return true;
        if (c == '$' || c == '`') return false;
        if (c == '\\' && at + 1 < text.size() && std::strchr("$`\"\\", text[at + 1]) != nullptr) c = text[++at];
        *value += c;
    }
    return false;
}

// The folder one line names, or "".
std::string FolderOfLine(const std::string &line, const std::string &name, const std::string &home)
{
    size_t at = SkipBlanks(line, 0);
    if (line.compare(at, name.size(), name) != 0) return "";
    at = SkipBlanks(line, at + name.size());
    if (at >= line.size() || line[at] != '=') return "";
    at = SkipBlanks(line, at + 1);
    // A leading $HOME is put in before the value is unquoted, where any other $ ends it.
    std::string quoted = line.substr(at);
    bool fromHome = quoted.compare(0, 6, "\"$HOME") == 0 && quoted.size() > 6 && (quoted[6] == '/' || quoted[6] == '"');
    if (fromHome) quoted.erase(1, 5);
    std::string value;
    if (!Unquote(quoted, &value)) return "";
    if (fromHome) return home.empty() ? "" : home + value;
    return !value.empty() && value[0] == '/' ? value : "";
}

}  // namespace

std::string UserDirInText(const std::string &text, const std::string &name, const std::string &home)
{
    std::string folder;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::string named = FolderOfLine(line, name, home);
        if (!named.empty()) folder = named;
    }
    return folder;
}
