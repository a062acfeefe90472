// File content and open files of the simulated file system: sparse content,
// File handles, whole-file reads and replacements, temporary files.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/sim/sim_state.h"
#include "platform/system.h"

namespace sim::detail {

// ---- FileContent -----------------------------------------------------------

void FileContent::setLength(int64_t length) {
    // Shrinking drops every chunk that lies wholly past the new end. For example, length
    // 2*ChunkSize+5 keeps chunks 0, 1 and 2.
    if (length < length_) {
        int64_t keepChunks = (length + ChunkSize - 1) / ChunkSize;
        chunks_.erase(chunks_.lower_bound(keepChunks), chunks_.end());
        // The tail of the last chunk must read as zeros if the file grows again.
        auto last = chunks_.find(length / ChunkSize);
        // With that length, chunk 2 has every byte from offset 5 zeroed. A fill-only chunk is
        // expanded first so that only its tail changes. When the length is an exact multiple of
        // ChunkSize, that chunk was already erased and the remainder test skips it.
        if (last != chunks_.end() && length % ChunkSize != 0) {
            Chunk& chunk = last->second;
            if (chunk.bytes.empty()) chunk.bytes.assign(ChunkSize, chunk.fill);
            std::fill(chunk.bytes.begin() + length % ChunkSize, chunk.bytes.end(), '\0');
        }
    }
    // Growing only moves length_; absent chunks read as zeros, so the new range reads as zeros.
    length_ = length;
}

// The write is split at chunk boundaries and each piece goes into its own chunk, which is created
// on first use.
void FileContent::write(int64_t position, const char* data, size_t count) {
    size_t done = 0;
    while (done < count) {
        int64_t at = position + static_cast<int64_t>(done);
        int64_t index = at / ChunkSize;
        size_t offset = static_cast<size_t>(at % ChunkSize);
        size_t take = std::min(count - done, static_cast<size_t>(ChunkSize) - offset);
        const char* source = data + done;
        Chunk& chunk = chunks_[index];
        // A piece that covers a whole chunk with one repeated byte is kept as a fill value with no
        // buffer, so long runs cost no memory. Any other piece first expands the chunk from its
        // fill value and then copies its bytes in.
        bool whole = offset == 0 && take == static_cast<size_t>(ChunkSize);
        if (whole && std::all_of(source, source + take, [&](char c) { return c == source[0]; })) {
            chunk.fill = source[0];
            chunk.bytes.clear();
            // clear alone would keep the capacity; shrink_to_fit is what frees the buffer.
            chunk.bytes.shrink_to_fit();
        } else {
            if (chunk.bytes.empty()) chunk.bytes.assign(ChunkSize, chunk.fill);
            std::memcpy(chunk.bytes.data() + offset, source, take);
        }
        done += take;
    }
    // The length only grows here. Writing past the end leaves a gap of absent chunks, which read
    // as zeros.
    length_ = std::max(length_, position + static_cast<int64_t>(count));
}

// A read at or past the length returns 0; otherwise the count is cut at length_. Absent chunks
// read as zeros and fill-only chunks as their fill byte. The return value is the number of bytes
// copied.
size_t FileContent::read(int64_t position, char* data, size_t count) const {
    if (position >= length_) return 0;
    size_t total = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(count), length_ - position));
    size_t done = 0;
    while (done < total) {
        int64_t at = position + static_cast<int64_t>(done);
        size_t offset = static_cast<size_t>(at % ChunkSize);
        size_t take = std::min(total - done, static_cast<size_t>(ChunkSize) - offset);
        auto found = chunks_.find(at / ChunkSize);
        if (found == chunks_.end()) std::memset(data + done, 0, take);
        else if (found->second.bytes.empty()) std::memset(data + done, found->second.fill, take);
        else std::memcpy(data + done, found->second.bytes.data() + offset, take);
        done += take;
    }
    return total;
}

std::string FileContent::all() const {
    std::string content(static_cast<size_t>(length_), '\0');
    read(0, content.data(), content.size());
    return content;
}

}  // namespace sim::detail

using namespace sim::detail;

namespace platform {
namespace {

// This is the object behind a File handle. The shared node keeps the file reachable after its name
// is deleted or moved. path is the name used by renameTo, markForDeletion and the write observer,
// and written marks writes not yet reported.
struct OpenFile {
    std::shared_ptr<FsNode> node;
    std::string path;
    int64_t position = 0;
    bool written = false;
};

// A null handle, from a closed or moved-from File, throws 6 without setting the last error.
OpenFile& openFile(void* handle) {
    if (!handle) throwSystemError(6);  // the handle is invalid
    return *static_cast<OpenFile*>(handle);
}

// Sets the last error before throwing, so callers that check either one see the same code.
[[noreturn]] void failWith(uint32_t code) {
    setLastError(code);
    throwSystemError(code);
}

bool writeProtected(char letter) {
    Drive* drive = findDrive(letter);
    return drive && drive->writeProtected;
}

// Why the entry cannot be opened for writing, 0 when it can.
uint32_t writeRefusal(const Lookup& found) {
    // The checks run in this order: directory, write-protected drive, read-only, then lock. So a
    // file that is both read-only and locked reports AccessDenied.
    if (found.node->isDirectory) return win_error::AccessDenied;
    if (writeProtected(found.drive)) return win_error::WriteProtect;
    if (found.node->attributes & attr::ReadOnly) return win_error::AccessDenied;
    if (found.node->locked) return win_error::SharingViolation;
    return 0;
}

// The new file has Archive only and empty content, so nothing is reserved on the drive. The caller
// must have a parent and a free name, because emplace does not replace an existing entry.
std::shared_ptr<FsNode> addFile(const Lookup& where) {
    auto file = std::make_shared<FsNode>();
    file->name = where.name;
    file->drive = where.drive;
    file->attributes = attr::Archive;
    file->content = std::make_shared<FileContent>();
    where.parent->children.emplace(where.name, file);
    return file;
}

}  // namespace

// A missing file fails with the lookup's own error, such as PathNotFound for a missing folder on
// the way, or else FileNotFound. The position starts at 0.
File File::openReadWrite(const std::string& path) {
    Lookup found = lookupPath(path);
    if (!found.node) failWith(found.error ? found.error : win_error::FileNotFound);
    if (uint32_t refusal = writeRefusal(found)) failWith(refusal);
    return File(new OpenFile{found.node, path});
}

// The simulation models no access rights: the right to delete is always given.
File File::openForShredding(const std::string& path) { return openReadWrite(path); }

// There are three outcomes. A lookup error fails. A missing file is created with last error 0. An
// existing file is truncated and reset to Archive, with last error AlreadyExists.
File File::createNew(const std::string& path) {
    Lookup found = lookupPath(path);
    if (found.error) failWith(found.error);
    if (!found.node) {
        if (writeProtected(found.drive)) failWith(win_error::WriteProtect);
        auto file = addFile(found);
        setLastError(0);
        return File(new OpenFile{file, path});
    }
    if (uint32_t refusal = writeRefusal(found)) failWith(refusal);
    // Overwriting a hidden or system file without naming those attributes is refused.
    if (found.node->attributes & (attr::Hidden | attr::System)) failWith(win_error::AccessDenied);
    // The old length goes back to the drive's free space before the content is cut. Hard links
    // share this content object, so every name sees the truncation.
    reserveSpace(found.drive, -found.node->content->length());
    found.node->content->setLength(0);
    found.node->attributes = attr::Archive;
    setLastError(win_error::AlreadyExists);
    return File(new OpenFile{found.node, path});
}

// The moved-from File is left with a null handle, so its destructor and close do nothing.
File::File(File&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        // close can throw through the write observer; swallowing that lets the noexcept move still
        // take over the other handle.
        try {
            close();
        } catch (...) {
        }
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

File::~File() {
    try {
        close();
    } catch (...) {
    }
}

// The size comes from the shared content, so it shows writes made through other handles on the
// same file.
int64_t File::size() const { return openFile(handle_).node->content->length(); }

void File::seek(int64_t offset) {
    // Any non-negative offset is accepted, even past the end. A read there returns 0, and a write
    // there leaves a gap of zeros.
    if (offset < 0) failWith(131);  // negative seek
    openFile(handle_).position = offset;
}

void File::write(const void* data, size_t count) {
    OpenFile& file = openFile(handle_);
    if (writeProtected(file.node->drive)) failWith(win_error::WriteProtect);
    auto& content = *file.node->content;
    // Only growth past the current length is reserved. Writing 10 bytes at position 95 into a
    // 100-byte file reserves 5, while a write inside the file reserves 0. On failure failWith
    // throws before the content or position changes.
    int64_t end = file.position + static_cast<int64_t>(count);
    if (!reserveSpace(file.node->drive, std::max<int64_t>(0, end - content.length()))) failWith(112);
    Drive* drive = findDrive(file.node->drive);
    // A drive that discards content keeps the length and space accounting but stores no bytes, so
    // the written range reads as whatever was there before, or as zeros.
    if (drive && drive->discardContent) content.setLength(std::max(content.length(), end));
    else content.write(file.position, static_cast<const char*>(data), count);
    file.position = end;
    file.written = true;
    // Each successful write advances the simulated clock by ticksPerFileWrite.
    state().tickCount += state().ticksPerFileWrite;
}

size_t File::writeSome(const void* data, size_t count) {
    // Like NTFS, a write that does not fit is refused whole.
    try {
        // write checks everything before it changes any state, so a failure leaves the file and
        // position as they were and this returns 0.
        write(data, count);
        return count;
    } catch (const Error&) {
        return 0;
    }
}

size_t File::read(void* data, size_t count) {
    OpenFile& file = openFile(handle_);
    // The position advances only by the bytes actually read, so at the end of the file it stays
    // put and 0 is returned.
    size_t done = file.node->content->read(file.position, static_cast<char*>(data), count);
    file.position += static_cast<int64_t>(done);
    return done;
}

namespace {
// Tells the observer what a file holds once writes reach the medium.
void reportWrites(OpenFile& file) {
    // The flag is cleared before the observer runs, so a throwing observer does not get the same
    // writes again. The observer receives the whole content under the current path. setLength does
    // not set written, so a truncation alone is never reported.
    if (!file.written) return;
    file.written = false;
    if (auto& observer = state().writeObserver) observer(file.path, file.node->content->all());
}
}  // namespace

void File::flush() { reportWrites(openFile(handle_)); }

void File::setLength(int64_t length) {
    OpenFile& file = openFile(handle_);
    // A shrink gives space back; growth reserves the difference and fails with 112 without
    // changing the file. The position is left as it is.
    if (length < 0) failWith(87);
    if (writeProtected(file.node->drive)) failWith(win_error::WriteProtect);
    auto& content = *file.node->content;
    if (!reserveSpace(file.node->drive, length - content.length())) failWith(112);
    content.setLength(length);
}

// This counts the names sharing this content: addHardLink raises it and deleteFile lowers it.
uint32_t File::linkCount() const { return static_cast<uint32_t>(openFile(handle_).node->content->links); }

bool File::renameTo(const std::string& newPath) {
    OpenFile& file = openFile(handle_);
    // On failure moveFile has already set the last error. On success later reports use the new
    // name.
    if (!moveFile(file.path, newPath)) return false;
    file.path = newPath;
    return true;
}

// The name goes at once; the open file's content stays reachable through
// the handle until it is closed, as on Windows.
bool File::markForDeletion() { return deleteFile(openFile(handle_).path); }

void File::close() {
    if (!handle_) return;
    // handle_ is cleared and ownership taken before reporting, so a throwing observer still frees
    // the OpenFile and a second close does nothing.
    std::unique_ptr<OpenFile> file(static_cast<OpenFile*>(handle_));
    handle_ = nullptr;
    reportWrites(*file);
}

// ---- Whole files -----------------------------------------------------------

std::optional<std::string> readWholeFile(const std::string& path) {
    Lookup found = lookupPath(path);
    // Read-only and write protection do not block reading; only a missing entry, a folder or a
    // lock does. Sparse gaps come back as zeros.
    uint32_t error = !found.node ? (found.error ? found.error : win_error::FileNotFound)
                     : found.node->isDirectory ? win_error::AccessDenied
                     : found.node->locked      ? win_error::SharingViolation
                                               : 0;
    if (error) {
        setLastError(error);
        return std::nullopt;
    }
    return found.node->content->all();
}

bool replaceFileContent(const std::string& path, const std::string& content) {
    Lookup found = lookupPath(path);
    // Write protection is checked before existence, and a missing file is allowed, with no error.
    // Space is charged on the difference: 30 bytes over an old 50 gives back 20, while 80 over 50
    // needs 30 free.
    uint32_t error = found.error                                       ? found.error
                     : writeProtected(found.drive)                     ? win_error::WriteProtect
                     : !found.node                                     ? 0
                     : found.node->isDirectory                         ? win_error::AccessDenied
                     : found.node->attributes & attr::ReadOnly ? win_error::AccessDenied
                     : found.node->locked                              ? win_error::SharingViolation
                                                                       : 0;
    if (!error) {
        int64_t oldLength = found.node ? found.node->content->length() : 0;
        if (!reserveSpace(found.drive, static_cast<int64_t>(content.size()) - oldLength)) error = 112;
    }
    if (error) {
        setLastError(error);
        return false;
    }
    // The new content is written beside the file first; a stale copy of
    // that name is cleared whatever its attributes.
    if (Lookup stale = lookupPath(path + ".new"); stale.node && !stale.node->isDirectory) {
        reserveSpace(stale.drive, -stale.node->content->length());
        stale.parent->children.erase(stale.name);
    }
    // With no lookup error and no node, the lookup has a parent, so a missing file can be created
    // there with Archive.
    auto node = found.node ? found.node : addFile(found);
    // A new content object: handles still open on the old file keep reading it.
    auto fresh = std::make_shared<FileContent>();
    fresh->write(0, content.data(), content.size());
    // Replaced in place: an existing file keeps its attributes.
    if (found.node) reserveSpace(found.drive, 0);
    // Swapping the pointer, rather than writing into the old object, also detaches this name from
    // any hard links, which keep the old bytes.
    node->content = fresh;
    return true;
}

// ---- Temporary files -------------------------------------------------------

std::optional<std::string> createTempFile(const std::string& folder, const std::string& prefix) {
    Lookup found = lookupPath(folder);
    char drive = found.drive;
    std::shared_ptr<FsNode> target =
        found.node && found.node->isDirectory ? followJunction(found.node, &drive) : nullptr;
    if (!target) {
        setLastError(267);  // the directory name is invalid
        return std::nullopt;
    }
    if (writeProtected(drive)) {
        setLastError(win_error::WriteProtect);
        return std::nullopt;
    }
    std::string base = folder;
    if (base.empty() || base.back() != '\\') base += '\\';
    // The counter is shared across calls and wraps within 1..0xFFFF, skipping 0. A name is the
    // first three prefix characters plus four hex digits, so prefix "abcd" with counter 0x1A gives
    // "abc001A.tmp". Names that are taken are skipped, and after a full cycle the call fails with
    // FileExists.
    auto& counter = state().tempFileCounter;
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        counter = (counter + 1) & 0xFFFF;
        if (counter == 0) continue;
        char name[16];
        std::snprintf(name, sizeof name, "%.3s%04X.tmp", prefix.c_str(), static_cast<unsigned>(counter));
        if (target->children.count(name)) continue;
        Lookup where;
        where.parent = target;
        where.name = name;
        where.drive = drive;
        addFile(where);
        setLastError(0);
        return base + name;
    }
    setLastError(win_error::FileExists);
    return std::nullopt;
}

}  // namespace platform
