// The path checks that every eraser and shredding walk goes through.
#include "wipe/erasable_path.h"

#include "platform/files.h"

namespace {

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string withoutTrailingBackslashes(std::string path) {
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

// "\\server\share" part of a UNC path: its length, or 0 when the path is not
// one (a server and a share name, both non-empty, are needed).
size_t uncRootLength(const std::string& path) {
    if (path.size() < 5 || path[0] != '\\' || path[1] != '\\' || path[2] == '\\') return 0;
    const size_t serverEnd = path.find('\\', 2);
    if (serverEnd == std::string::npos || serverEnd + 1 >= path.size() || path[serverEnd + 1] == '\\') return 0;
    const size_t shareEnd = path.find('\\', serverEnd + 1);
    return shareEnd == std::string::npos ? path.size() : shareEnd;
}

// A "." or ".." part may lead back up to the root.
bool hasDotPart(const std::string& path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "." || part == "..") return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool IsAbsolutePath(const std::string& path) {
    if (path.size() >= 3 && isDriveLetter(path[0]) && path[1] == ':' && path[2] == '\\') return true;
    return uncRootLength(path) != 0;
}

bool IsDriveRoot(const std::string& path) {
    const std::string trimmed = withoutTrailingBackslashes(path);
    if (trimmed.size() == 2 && isDriveLetter(trimmed[0]) && trimmed[1] == ':') return true;
    const size_t unc = uncRootLength(trimmed);
    return unc != 0 && unc == trimmed.size();
}

bool RemoveIfLink(const std::string& path, uint32_t attributes) {
    if (!(attributes & platform::attr::ReparsePoint)) return false;
    if (attributes & platform::attr::Directory)
        platform::removeDirectory(path);
    else
        platform::deleteFile(path);
    return true;
}

std::optional<std::string> ErasableFolder(const std::string& lookedUp) {
    if (!IsAbsolutePath(lookedUp) || IsDriveRoot(lookedUp) || hasDotPart(lookedUp)) return std::nullopt;
    return withoutTrailingBackslashes(lookedUp);
}
