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
#include "wipe/erasable_path.h"
#include "wipe/passes.h"

namespace {

bool shredWith(const std::string& path, wipe::WipeMethodKind kind, int32_t randomPasses) {
    const wipe::PassSequence passes(kind, randomPasses);
    platform::File file;
    if (wipe::RunWipePasses(path, passes, StopRequested, {}, &file) != wipe::PassRunResult::Completed) return false;
    return RenameAndDeleteShreddedFile(file, path);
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

// Tries the one-character names from "A" on with tryRename(path, candidate)
// until one is free. The rename is tried first and the name looked at only
// when it is taken: under Wine every lookup of a missing name reads the whole
// folder, which made the finish slow in folders of many files.
template <typename TryRename>
std::optional<std::string> renameToOneCharacterName(const std::string& path, const TryRename& tryRename) {
    const std::string folder = folderOf(path);
    for (unsigned code = 'A'; code <= 0xFF; ++code) {
        if (code == '\\') continue;
        const std::string candidate = folder + characterOf(code);
        if (tryRename(path, candidate)) return candidate;
        const uint32_t error = platform::lastError();
        const bool taken = error == platform::win_error::AlreadyExists || error == platform::win_error::FileExists;
        if (!taken || platform::directoryExists(candidate)) return std::nullopt;
    }
    return std::nullopt;
}

// One entry of a folder listing, the same for every walk: a link is removed
// before anything else is done to it (a folder link whose name begins with a
// dot stays, as dot-folders do); a folder gets normal attributes and is
// walked depth first unless its name begins with a dot; a file is shredded
// and counted once it is gone.
void shredFolderEntry(const std::string& folder, const platform::FindEntry& entry, const std::string& method,
                      int32_t passes, platform::ui::Memo& log) {
    if (entry.name == "..") return;
    if (entry.name == ".") {
        platform::setFileAttributes(folder, platform::attr::Normal);
        return;
    }
    const std::string path = folder + "\\" + entry.name;
    const bool dotFolder = entry.isDirectory() && entry.name.starts_with('.');
    if (entry.isReparsePoint()) {
        if (!dotFolder) RemoveIfLink(path, entry.attributes);
        return;
    }
    if (entry.isDirectory()) {
        platform::setFileAttributes(path, platform::attr::Normal);
        if (!dotFolder) ShredFolder(path, method, passes, log);
        return;
    }
    // A file's attributes are cleared by the pass frame, which looks at them anyway.
    try {
        if (!ShredFile(path, method, passes)) return;
    } catch (const std::exception&) {
        return;  // the file stays and is not counted; the listing goes on
    }
    EraseCounters.ItemBytes += entry.size;
    EraseCounters.ItemFiles += 1;
    log.replaceLastLine(FileCountLine(EraseCounters.ItemFiles, EraseCounters.ItemBytes));
}

// The folder to walk: a full path below a drive's root that exists and is
// no link; nullopt otherwise.
std::optional<std::string> walkableFolder(const std::string& folder) {
    const auto root = ErasableFolder(folder);
    if (!root) return std::nullopt;
    const auto attributes = platform::fileAttributes(*root);
    if (!attributes || !(*attributes & platform::attr::Directory)) return std::nullopt;
    if (*attributes & platform::attr::ReparsePoint) return std::nullopt;
    return root;
}

void shredEntriesOf(const std::string& root, const std::string& method, int32_t passes,
                    platform::ui::Memo& log) {
    const auto entries = platform::listFiles(root + "\\*.*");
    if (!entries) return;
    for (const auto& entry : *entries) shredFolderEntry(root, entry, method, passes, log);
}

}  // namespace

bool ShredFile(const std::string& path, const std::string& method, int32_t passes) {
    return shredWith(path, wipe::WipeMethodKindOf(method), passes);
}

bool ShredFileDoD(const std::string& path) { return shredWith(path, wipe::WipeMethodKind::DoD, 0); }
bool ShredFileNSA(const std::string& path) { return shredWith(path, wipe::WipeMethodKind::NSA, 0); }
bool ShredFileGutmann(const std::string& path) { return shredWith(path, wipe::WipeMethodKind::Gutmann, 0); }
bool ShredFileRandom(const std::string& path, int32_t passes) {
    return shredWith(path, wipe::WipeMethodKind::Random, passes);
}

std::optional<std::string> RenameToOneCharacterName(const std::string& path) {
    return renameToOneCharacterName(path, [](const std::string& from, const std::string& to) {
        return platform::moveFile(from, to);
    });
}

bool RenameAndDeleteShreddedFile(platform::File& file, const std::string& path) {
    platform::ui::processMessages();
    if (StopRequested) return false;
    renameToOneCharacterName(path, [&file](const std::string&, const std::string& to) { return file.renameTo(to); });
    const bool deleted = file.markForDeletion();
    file.close();
    return deleted;
}

bool DeleteShreddedFile(const std::string& path) {
    try {
        // The pass frame without passes: a link or a further name of a
        // hard-linked file loses only its name, anything else is truncated.
        static const bool neverStop = false;
        const wipe::PassSequence noPasses(wipe::WipeMethodKind::Random, 0);
        platform::File file;
        if (wipe::RunWipePasses(path, noPasses, neverStop, {}, &file) != wipe::PassRunResult::Completed) return false;
        return RenameAndDeleteShreddedFile(file, path);
    } catch (const std::exception&) {
        return false;  // the finish reports nothing; the file stays as far as it got
    }
}

void ShredFolder(const std::string& folder, const std::string& method, int32_t passes,
                 platform::ui::Memo& log) {
    try {
        const auto root = ErasableFolder(folder);
        if (!root) return;
        const auto attributes = platform::fileAttributes(*root);
        if (!attributes || !(*attributes & platform::attr::Directory)) return;
        if (RemoveIfLink(*root, *attributes)) return;
        shredEntriesOf(*root, method, passes, log);
        platform::removeDirectory(*root);
    } catch (const std::exception&) {
        // A folder that cannot be walked or removed stays; nothing is reported.
    }
}

void ShredFolderContents(const std::string& folder, const std::string& method, int32_t passes,
                         platform::ui::Memo& log) {
    try {
        if (const auto root = walkableFolder(folder)) shredEntriesOf(*root, method, passes, log);
    } catch (const std::exception&) {
    }
}
