// The /shred start and the hand-over of its files to a running copy.
#include "app/shred_handover.h"

#include <algorithm>
#include <cctype>

#include "platform/messages.h"

namespace {

// Accepts a drive path (letter, colon, backslash, as in "C:\a") or a UNC path starting with
// exactly two backslashes, and only when no byte is below 0x20; "C:a" and "\\\a" both fail.
bool IsFullPath(const std::string& path) {
    const bool drivePath = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                           path[2] == '\\';
    const bool uncPath = path.size() >= 3 && path.starts_with("\\\\") && path[2] != '\\';
    const bool controlFree =
        std::none_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    return (drivePath || uncPath) && controlFree;
}

}  // namespace

bool IsShredStart(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    // A lowercased copy is compared, so "/SHRED" matches too.
    std::string first = args.front();
    std::transform(first.begin(), first.end(), first.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return first == "/shred";
}

std::vector<std::string> ShredFileArguments(const std::vector<std::string>& args) {
    std::vector<std::string> paths;
    // Index 1 skips "/shred" itself; a path that cannot be resolved, or whose resolved form fails
    // the same test UnpackShredFiles applies, is dropped.
    for (size_t index = 1; index < args.size(); ++index) {
        auto full = platform::fullPathName(args[index]);
        if (full && IsFullPath(*full)) paths.push_back(*full);
    }
    return paths;
}

std::string PackShredFiles(const std::vector<std::string>& paths) {
    std::string data;
    for (const auto& path : paths) {
        // Paths from ShredFileArguments hold no byte below 0x20, so this zero can only end a path.
        data += path;
        data += '\0';
    }
    return data;
}

std::optional<std::vector<std::string>> UnpackShredFiles(const std::string& data) {
    std::vector<std::string> paths;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\0', start);
        // A last piece without its zero still runs to the end of the data.
        if (end == std::string::npos) end = data.size();
        std::string path = data.substr(start, end - start);
        // Empty pieces from doubled zeros fail the test and are skipped; for example "C:\a", zero,
        // "bad", zero yields just "C:\a".
        if (IsFullPath(path)) paths.push_back(std::move(path));
        start = end + 1;
    }
    // Data that named files, none of them usable, is refused; no data at all
    // asks for the window alone.
    if (paths.empty() && !data.empty()) return std::nullopt;
    return paths;
}

bool HandShredFilesToRunningCopy(const std::vector<std::string>& paths) {
    return platform::sendCopyData("TFrmMain", kShredFilesTag, PackShredFiles(paths));
}
