// The erase run's shredding routines: the four wipe methods over one file,
// the common finish (truncate, one-character rename, delete) and the
// depth-first shredding of a folder tree with the running log line.
#include "wipe/shred.h"

#include <exception>

#include "common/program_state.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "wipe/byte_size.h"
#include "wipe/passes.h"

namespace {

bool isReparsePoint(const std::string& path) {
    const auto attributes = platform::fileAttributes(path);
    return attributes && (*attributes & platform::attr::ReparsePoint);
}

void finishShredding(const std::string& path);

void shredWith(const std::string& path, wipe::WipeMethodKind kind, int32_t randomPasses) {
    const wipe::PassSequence passes(kind, randomPasses);
    // The pass frame has made sure that the path is no link.
    if (wipe::RunWipePasses(path, passes, StopRequested) == wipe::PassRunResult::Completed) {
        finishShredding(path);
    }
}

// The folder part of a path with its trailing backslash.
std::string folderOf(const std::string& path) {
    const size_t end = path.find_last_of("\\:");
    if (end == std::string::npos) return "";
    std::string folder = path.substr(0, end + 1);
    if (folder.back() != '\\') folder += '\\';
    return folder;
}

// The character of an ANSI code as UTF-8; codes from 0x80 on are taken as
// the Latin-1 characters of the same number.
std::string characterOf(unsigned code) {
    if (code < 0x80) return std::string(1, static_cast<char>(code));
    return {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
}

void shredFolderEntry(const std::string& folder, const platform::FindEntry& entry, const std::string& method,
                      int32_t passes, platform::ui::Memo& log) {
    const std::string path = folder + "\\" + entry.name;
    if (entry.isReparsePoint()) {
        // A junction, mount point or symbolic link: remove the link itself and
        // leave whatever it points to alone. Links are not counted.
        if (entry.name.starts_with('.')) return;
        if (entry.isDirectory()) platform::removeDirectory(path);
        else platform::deleteFile(path);
        return;
    }
    if (entry.name == "..") return;
    platform::setFileAttributes(entry.name == "." ? folder : path, platform::attr::Normal);
    if (entry.isDirectory()) {
        if (!entry.name.starts_with('.')) ShredFolder(path, method, passes, log);
        return;
    }
    EraseCounters.ItemBytes += entry.size;
    EraseCounters.ItemFiles += 1;
    try {
        ShredFile(path, method, passes);
    } catch (const std::exception&) {
        return;  // the file stays counted; the log line waits for the next file
    }
    log.replaceLastLine(FileCountLine(EraseCounters.ItemFiles, EraseCounters.ItemBytes));
}

}  // namespace

void ShredFile(const std::string& path, const std::string& method, int32_t passes) {
    shredWith(path, wipe::WipeMethodKindOf(method), passes);
}

void ShredFileDoD(const std::string& path) { shredWith(path, wipe::WipeMethodKind::DoD, 0); }
void ShredFileNSA(const std::string& path) { shredWith(path, wipe::WipeMethodKind::NSA, 0); }
void ShredFileGutmann(const std::string& path) { shredWith(path, wipe::WipeMethodKind::Gutmann, 0); }
void ShredFileRandom(const std::string& path, int32_t passes) {
    shredWith(path, wipe::WipeMethodKind::Random, passes);
}

std::optional<std::string> RenameToOneCharacterName(const std::string& path) {
    const std::string folder = folderOf(path);
    for (unsigned code = 'A'; code <= 0xFF; ++code) {
        if (code == '\\') continue;
        const std::string candidate = folder + characterOf(code);
        // The rename is tried first and the name looked at only when it is
        // taken: under Wine every lookup of a missing name reads the whole
        // folder, which made the finish slow in folders of many files.
        if (platform::moveFile(path, candidate)) return candidate;
        const uint32_t error = platform::lastError();
        const bool taken = error == platform::win_error::AlreadyExists || error == platform::win_error::FileExists;
        if (!taken || platform::directoryExists(candidate)) return std::nullopt;
    }
    return std::nullopt;
}

namespace {

// The finish for a path known to be no link.
void finishShredding(const std::string& path) {
    try {
        platform::setFileAttributes(path, platform::attr::Normal);
        {
            platform::File file = platform::File::openReadWrite(path);
            file.setLength(0);
            file.close();
        }
        platform::ui::processMessages();
        if (StopRequested) return;
        const auto newName = RenameToOneCharacterName(path);
        platform::deleteFile(newName ? *newName : path);
    } catch (const std::exception&) {
        // The finish reports nothing; the file stays as far as it got.
    }
}

}  // namespace

void DeleteShreddedFile(const std::string& path) {
    if (isReparsePoint(path)) {
        // Truncating through a link would empty its target.
        platform::deleteFile(path);
        return;
    }
    finishShredding(path);
}

void ShredFolder(const std::string& folder, const std::string& method, int32_t passes,
                 platform::ui::Memo& log) {
    try {
        if (!platform::directoryExists(folder)) return;
        std::string root = folder;
        if (root.ends_with('\\')) root.pop_back();
        if (isReparsePoint(root)) {
            platform::removeDirectory(root);
            return;
        }
        const auto entries = platform::listFiles(root + "\\*.*");
        if (!entries) return;
        for (const auto& entry : *entries) shredFolderEntry(root, entry, method, passes, log);
        platform::removeDirectory(root);
    } catch (const std::exception&) {
        // A folder that cannot be walked or removed stays; nothing is reported.
    }
}
