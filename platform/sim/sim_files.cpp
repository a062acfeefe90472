// The simulated file system: drives with a folder tree each, path lookup
// through junctions, attributes, folder operations, listings and the test
// controls that set up files. File content and open files: sim_file_io.cpp.
#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/files.h"
#include "platform/sim/sim_state.h"
#include "platform/system.h"

namespace sim::detail {
namespace {

// A junction chain or loop nested deeper than this makes followJunction return nullptr, which
// lookups report as PathNotFound.
constexpr int MaxJunctionDepth = 16;

struct ParsedPath {
    bool valid = false;
    char drive = 0;
    std::vector<std::string> parts;
};

// Splits "C:\a\b" into the drive and its parts; "." and ".." are resolved on
// the text, as Windows does before it looks at the disk.
ParsedPath parsePath(const std::string& path) {
    ParsedPath parsed;
    if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0])))
        return parsed;
    parsed.valid = true;
    parsed.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    std::string part;
    auto endPart = [&] {
        if (part == "..") {
            if (!parsed.parts.empty()) parsed.parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parsed.parts.push_back(part);
        }
        part.clear();
    };
    for (size_t i = 2; i < path.size(); ++i) {
        if (path[i] == '\\' || path[i] == '/') endPart();
        else part += path[i];
    }
    endPart();
    return parsed;
}

// This one static counter serves every lookup. It is raised and lowered around each nested lookup,
// so it holds the current junction nesting depth.
int& junctionDepth() {
    static int depth = 0;
    return depth;
}

}  // namespace

Drive* findDrive(char letter) {
    auto& drives = state().drives;
    auto found = drives.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    return found == drives.end() ? nullptr : &found->second;
}

// A null node or a plain node comes back unchanged. A junction is resolved by looking up its
// target text, which may be on another drive, and drive is updated to match. The target must be an
// existing folder, and a target that is itself a junction is followed in turn.
std::shared_ptr<FsNode> followJunction(const std::shared_ptr<FsNode>& node, char* drive) {
    if (!node || !node->isJunction()) return node;
    if (junctionDepth() >= MaxJunctionDepth) return nullptr;  // a loop of links
    ++junctionDepth();
    // The depth is raised around the lookup because the target path may pass through further
    // junctions.
    Lookup target = lookupPath(node->junctionTarget);
    --junctionDepth();
    if (target.error || !target.node || !target.node->isDirectory) return nullptr;
    if (drive) *drive = target.drive;
    return followJunction(target.node, drive);
}

// There are three kinds of result. error is set for a bad drive, a missing medium, or a missing or
// non-folder part on the way. "C:\" gives the root as node, with no parent. Otherwise parent is
// the last folder and name the last part, and node is set only when that entry exists. The last
// part is not followed even when it is a junction.
Lookup lookupPath(const std::string& path) {
    Lookup result;
    ParsedPath parsed = parsePath(path);
    Drive* drive = parsed.valid ? findDrive(parsed.drive) : nullptr;
    if (!drive) {
        result.error = platform::win_error::PathNotFound;
        return result;
    }
    result.drive = parsed.drive;
    if (drive->noMedium) {
        result.error = 21;  // the device is not ready
        return result;
    }
    if (parsed.parts.empty()) {
        result.node = drive->root;
        return result;
    }
    std::shared_ptr<FsNode> folder = drive->root;
    for (size_t i = 0; i + 1 < parsed.parts.size(); ++i) {
        auto found = folder->children.find(parsed.parts[i]);
        if (found == folder->children.end() || !found->second->isDirectory) {
            result.error = platform::win_error::PathNotFound;
            return result;
        }
        // Each junction on the way is replaced by its target, so "C:\link\x" with link pointing to
        // "D:\data" looks up x in D:\data and reports drive D.
        folder = followJunction(found->second, &result.drive);
        if (!folder) {
            result.error = platform::win_error::PathNotFound;
            return result;
        }
    }
    result.parent = folder;
    result.name = parsed.parts.back();
    auto found = folder->children.find(result.name);
    if (found != folder->children.end()) result.node = found->second;
    return result;
}

// A positive delta takes space only if it fits; a negative one gives space back, with no cap at
// capacity. Free 100 with delta 100 leaves 0, while delta 101 fails and leaves 100. For an unknown
// letter the result is true and nothing is counted.
bool reserveSpace(char letter, int64_t delta) {
    Drive* drive = findDrive(letter);
    if (!drive) return true;
    if (delta > drive->freeSpace) return false;
    drive->freeSpace -= delta;
    return true;
}

// This test helper creates missing folders and follows junctions on the way. It throws
// invalid_argument for an unknown drive, a file in the way or a broken junction. New folders on
// the way get plain Directory, and only the last folder takes the given attributes, even if it
// already existed. A bare drive root is left unchanged.
std::shared_ptr<FsNode> makeFolders(const std::string& path, uint32_t attributes) {
    ParsedPath parsed = parsePath(path);
    Drive* drive = parsed.valid ? findDrive(parsed.drive) : nullptr;
    if (!drive) throw std::invalid_argument("sim: no drive for " + path);
    char letter = parsed.drive;
    std::shared_ptr<FsNode> folder = drive->root;
    for (const auto& part : parsed.parts) {
        auto found = folder->children.find(part);
        if (found == folder->children.end()) {
            auto child = std::make_shared<FsNode>();
            child->name = part;
            child->isDirectory = true;
            child->attributes = platform::attr::Directory;
            child->drive = letter;
            found = folder->children.emplace(part, child).first;
        }
        if (!found->second->isDirectory) throw std::invalid_argument("sim: a file is in the way of " + path);
        folder = followJunction(found->second, &letter);
        if (!folder) throw std::invalid_argument("sim: broken junction on " + path);
    }
    if (!parsed.parts.empty() && !folder->isJunction())
        folder->attributes = attributes | platform::attr::Directory;
    return folder;
}

// Attributes as Windows stores them: a file with none reads as Normal, a
// folder always keeps Directory (and a junction ReparsePoint).
uint32_t normalizedAttributes(const FsNode& node, uint32_t requested) {
    // Only these bits survive from a request; Directory and ReparsePoint come from the node, never
    // from the request. Requesting ReadOnly|Directory on a file gives ReadOnly. Requesting 0 gives
    // Normal on a file and Directory on a folder.
    constexpr uint32_t settable = platform::attr::ReadOnly | platform::attr::Hidden | platform::attr::System |
                                  platform::attr::Archive | 0x100 /* temporary */ | 0x1000 /* offline */ |
                                  0x2000 /* not content indexed */;
    uint32_t attributes = requested & settable;
    if (node.isDirectory) {
        attributes |= platform::attr::Directory;
        if (node.isJunction()) attributes |= platform::attr::ReparsePoint;
        return attributes;
    }
    return attributes ? attributes : platform::attr::Normal;
}

}  // namespace sim::detail

using namespace sim::detail;

namespace platform {
namespace {

// Being thread_local, each thread keeps its own last error.
thread_local uint32_t lastErrorCode = 0;

bool fail(uint32_t code) {
    lastErrorCode = code;
    return false;
}

// An unknown drive counts as not write-protected.
bool writeProtected(char letter) {
    Drive* drive = findDrive(letter);
    return drive && drive->writeProtected;
}

// The error of a lookup that found nothing: 3 for a missing folder on the
// way, 2 for a missing last part.
uint32_t missingError(const Lookup& found) { return found.error ? found.error : win_error::FileNotFound; }

// True when the folder is the node or lies below it (junctions not followed).
bool holds(const FsNode& node, const FsNode* folder) {
    // Nodes are compared by identity. moveFile uses this to refuse moving a folder into itself or
    // anywhere below it.
    if (&node == folder) return true;
    for (const auto& entry : node.children)
        if (entry.second->isDirectory && holds(*entry.second, folder)) return true;
    return false;
}

// A drive root lists no "." or ".."; elsewhere "." carries the folder's attributes and ".." plain
// Directory. The mask also applies to the dot entries, so "*.txt" leaves them out. Folders report
// size 0, and entries come in the order of the children map.
std::vector<FindEntry> listFolder(const FsNode& folder, bool isRoot, const std::string& mask) {
    std::vector<FindEntry> entries;
    if (!isRoot) {
        if (wildcardMatch(mask, ".")) entries.push_back({".", folder.attributes, 0});
        if (wildcardMatch(mask, "..")) entries.push_back({"..", attr::Directory, 0});
    }
    for (const auto& [key, child] : folder.children) {
        if (!wildcardMatch(mask, child->name)) continue;
        int64_t size = child->isDirectory || !child->content ? 0 : child->content->length();
        entries.push_back({child->name, child->attributes, size});
    }
    return entries;
}

}  // namespace

uint32_t lastError() { return lastErrorCode; }
void setLastError(uint32_t code) { lastErrorCode = code; }

std::optional<uint32_t> fileAttributes(const std::string& path) {
    // Junctions in the last part are not followed, so a junction reports its own
    // Directory|ReparsePoint.
    Lookup found = lookupPath(path);
    if (!found.node) {
        fail(missingError(found));
        return std::nullopt;
    }
    return found.node->attributes;
}

bool setFileAttributes(const std::string& path, uint32_t attributes) {
    Lookup found = lookupPath(path);
    if (!found.node) return fail(missingError(found));
    if (writeProtected(found.drive)) return fail(win_error::WriteProtect);
    // The attributes are normalized, so a request cannot strip Directory from a folder or add it
    // to a file.
    found.node->attributes = normalizedAttributes(*found.node, attributes);
    return true;
}

bool fileExists(const std::string& path) {
    Lookup found = lookupPath(path);
    // A junction counts as a directory, even when its target is missing.
    return found.node && !found.node->isDirectory;
}

bool directoryExists(const std::string& path) {
    Lookup found = lookupPath(path);
    return found.node && found.node->isDirectory;
}

bool deleteFile(const std::string& path) {
    Lookup found = lookupPath(path);
    if (!found.node) return fail(missingError(found));
    if (found.node->isDirectory) return fail(win_error::AccessDenied);
    if (writeProtected(found.drive)) return fail(win_error::WriteProtect);
    if (found.node->attributes & attr::ReadOnly) return fail(win_error::AccessDenied);
    if (found.node->locked) return fail(win_error::SharingViolation);
    auto& content = *found.node->content;
    // Space comes back only when the last name goes; while a hard link remains, the content and
    // its space stay. Open handles keep the node through their shared pointer.
    if (--content.links == 0) reserveSpace(found.drive, -content.length());
    found.parent->children.erase(found.name);
    return true;
}

bool removeDirectory(const std::string& path) {
    Lookup found = lookupPath(path);
    if (!found.node) return fail(missingError(found));
    if (!found.node->isDirectory) return fail(267);  // the directory name is invalid
    // Only a drive root has no parent.
    if (!found.parent) return fail(win_error::AccessDenied);  // a drive root
    if (writeProtected(found.drive)) return fail(win_error::WriteProtect);
    // Read-only is not honoured on folders. A junction goes by itself; its
    // target is not looked at.
    if (!found.node->isJunction() && !found.node->children.empty()) return fail(145);
    // Erasing a junction removes only the link node; its target folder stays.
    found.parent->children.erase(found.name);
    return true;
}

bool createDirectory(const std::string& path) {
    Lookup found = lookupPath(path);
    // A missing folder on the way fails with PathNotFound. "C:\" finds the root node and fails
    // with AlreadyExists, as does any existing file or folder at the name.
    if (found.error) return fail(found.error);
    if (found.node) return fail(win_error::AlreadyExists);
    if (writeProtected(found.drive)) return fail(win_error::WriteProtect);
    auto folder = std::make_shared<FsNode>();
    folder->name = found.name;
    folder->isDirectory = true;
    folder->attributes = attr::Directory;
    folder->drive = found.drive;
    found.parent->children.emplace(found.name, folder);
    return true;
}

bool moveFile(const std::string& from, const std::string& to) {
    Lookup source = lookupPath(from);
    if (!source.node) return fail(missingError(source));
    if (!source.parent) return fail(win_error::AccessDenied);
    Lookup target = lookupPath(to);
    if (target.error) return fail(target.error);
    if (!target.parent) return fail(win_error::AccessDenied);
    // Renaming to another letter case of the same name is allowed.
    if (target.node && target.node != source.node) return fail(win_error::AlreadyExists);
    if (writeProtected(source.drive) || writeProtected(target.drive)) return fail(win_error::WriteProtect);
    if (source.node->locked) return fail(win_error::SharingViolation);
    auto node = source.node;
    if (node->isDirectory) {
        if (source.drive != target.drive) return fail(17);  // not the same device
        // Moving "C:\a" to "C:\a\b\a" would put a inside itself: holds finds the target parent
        // below a and the move is refused.
        if (holds(*node, target.parent.get())) return fail(win_error::AccessDenied);
    } else if (source.drive != target.drive) {
        int64_t length = node->content->length();
        // A file moved across drives needs room on the target first; if there is none, nothing
        // changes. Folders cannot cross drives at all.
        if (!reserveSpace(target.drive, length)) return fail(112);
        reserveSpace(source.drive, -length);
    }
    // Erasing before emplace lets a case-only rename reinsert the same node under its new
    // spelling.
    source.parent->children.erase(source.name);
    node->name = target.name;
    node->drive = target.drive;
    target.parent->children.emplace(target.name, node);
    return true;
}

std::optional<std::vector<FindEntry>> listFiles(const std::string& pattern) {
    // The pattern is split at its last slash: the folder part is looked up, with a junction
    // followed, and the rest is the wildcard mask.
    auto slash = pattern.find_last_of("\\/");
    if (slash == std::string::npos) {
        fail(win_error::PathNotFound);
        return std::nullopt;
    }
    Lookup found = lookupPath(pattern.substr(0, slash));
    std::shared_ptr<FsNode> folder = found.node && found.node->isDirectory ? followJunction(found.node) : nullptr;
    if (!folder) {
        fail(win_error::PathNotFound);
        return std::nullopt;
    }
    auto entries = listFolder(*folder, !found.parent, pattern.substr(slash + 1));
    // No match still returns an empty vector rather than nullopt, with last error FileNotFound. A
    // listing with entries leaves the last error as it was.
    if (entries.empty()) lastErrorCode = win_error::FileNotFound;
    return entries;
}

std::string tempFolderPath() { return state().tempFolder; }

}  // namespace platform

// ---- Test controls ---------------------------------------------------------

namespace sim {

// Adding a letter again updates capacity and free space but keeps the existing tree. Free space is
// not checked against capacity.
void addDrive(char letter, int64_t capacity, int64_t freeSpace) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    auto& drive = state().drives[letter];
    drive.capacity = capacity;
    drive.freeSpace = freeSpace;
    if (!drive.root) {
        drive.root = std::make_shared<FsNode>();
        drive.root->isDirectory = true;
        drive.root->attributes = platform::attr::Directory;
        drive.root->drive = letter;
    }
}

void setWriteProtected(char letter, bool writeProtected) {
    if (Drive* drive = findDrive(letter)) drive->writeProtected = writeProtected;
}

// This test helper ignores write protection, locks and read-only. Space is charged when it fits,
// and the file is written either way.
void writeFile(const std::string& path, const std::string& content, uint32_t attributes) {
    auto slash = path.find_last_of('\\');
    if (slash == std::string::npos) throw std::invalid_argument("sim: not a full path: " + path);
    makeFolders(path.substr(0, slash), platform::attr::Directory);
    Lookup found = lookupPath(path);
    if (found.node && found.node->isDirectory) throw std::invalid_argument("sim: a folder is at " + path);
    if (!found.node) {
        found.node = std::make_shared<FsNode>();
        found.node->name = found.name;
        found.node->drive = found.drive;
        found.parent->children.emplace(found.name, found.node);
    }
    int64_t oldLength = found.node->content ? found.node->content->length() : 0;
    reserveSpace(found.drive, static_cast<int64_t>(content.size()) - oldLength);
    // A fresh content object each time, so open handles and hard links keep the old bytes.
    found.node->content = std::make_shared<FileContent>();
    found.node->content->write(0, content.data(), content.size());
    found.node->attributes = normalizedAttributes(*found.node, attributes);
}

std::optional<std::string> fileContent(const std::string& path) {
    Lookup found = lookupPath(path);
    // There is no lock or attribute check; this shows what is stored.
    if (!found.node || found.node->isDirectory) return std::nullopt;
    return found.node->content->all();
}

void makeDirectory(const std::string& path, uint32_t attributes) { makeFolders(path, attributes); }

// The target is not checked, so a dangling junction is allowed, and lookups through it fail with
// PathNotFound.
void addJunction(const std::string& linkPath, const std::string& targetPath) {
    auto slash = linkPath.find_last_of('\\');
    if (slash == std::string::npos) throw std::invalid_argument("sim: not a full path: " + linkPath);
    makeFolders(linkPath.substr(0, slash), platform::attr::Directory);
    Lookup found = lookupPath(linkPath);
    if (found.node) throw std::invalid_argument("sim: something is already at " + linkPath);
    auto link = std::make_shared<FsNode>();
    link->name = found.name;
    link->isDirectory = true;
    link->junctionTarget = targetPath;
    link->attributes = platform::attr::Directory | platform::attr::ReparsePoint;
    link->drive = found.drive;
    found.parent->children.emplace(found.name, link);
}

void addHardLink(const std::string& existingPath, const std::string& newPath) {
    Lookup existing = lookupPath(existingPath);
    if (!existing.node || existing.node->isDirectory) throw std::invalid_argument("sim: no file at " + existingPath);
    auto slash = newPath.find_last_of('\\');
    if (slash == std::string::npos) throw std::invalid_argument("sim: not a full path: " + newPath);
    makeFolders(newPath.substr(0, slash), platform::attr::Directory);
    Lookup found = lookupPath(newPath);
    if (found.node || !found.parent) throw std::invalid_argument("sim: cannot link at " + newPath);
    // The copied node shares the content pointer, so both names see the same bytes. Attributes and
    // lock are copied as they are now and stay separate per name afterwards.
    auto link = std::make_shared<FsNode>(*existing.node);
    link->name = found.name;
    link->drive = found.drive;
    link->content->links += 1;
    found.parent->children.emplace(found.name, link);
}

void setFileLocked(const std::string& path, bool locked) {
    Lookup found = lookupPath(path);
    if (!found.node) throw std::invalid_argument("sim: nothing to lock at " + path);
    // This works on folders as well as files. Opening for writing, reading whole, replacing,
    // deleting and moving refuse a locked entry.
    found.node->locked = locked;
}

void setWriteObserver(std::function<void(const std::string& path, const std::string& content)> observer) {
    // The observer is called with the path and the whole content when a File with unreported
    // writes is flushed or closed.
    state().writeObserver = std::move(observer);
}

void setTempFolder(const std::string& pathWithBackslash) { state().tempFolder = pathWithBackslash; }

namespace {
void collectPaths(const FsNode& folder, const std::string& prefix, std::vector<std::string>& paths) {
    for (const auto& [key, child] : folder.children) {
        std::string path = prefix + "\\" + child->name;
        paths.push_back(path);
        // Junctions are listed but not entered, which keeps loops and duplicate trees out of the
        // result.
        if (child->isDirectory && !child->isJunction()) collectPaths(*child, path, paths);
    }
}
}  // namespace

std::vector<std::string> allPaths() {
    std::vector<std::string> paths;
    // The result holds paths such as "C:\a\b" from every drive, sorted by byte value. The drive
    // roots themselves are not listed.
    for (const auto& [letter, drive] : state().drives) collectPaths(*drive.root, std::string(1, letter) + ":", paths);
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace sim
