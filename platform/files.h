// Files, folders and drives. Paths are full Windows paths in UTF-8
// ("C:\Temp\x.tmp"). Functions that return bool report failure by false and
// leave the reason in lastError(); File throws platform::Error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace attr {
inline constexpr uint32_t ReadOnly = 0x1;
inline constexpr uint32_t Hidden = 0x2;
inline constexpr uint32_t System = 0x4;
inline constexpr uint32_t VolumeLabel = 0x8;
inline constexpr uint32_t Directory = 0x10;
inline constexpr uint32_t Archive = 0x20;
inline constexpr uint32_t Normal = 0x80;
inline constexpr uint32_t ReparsePoint = 0x400;
}  // namespace attr

// The last Windows error code of this thread, and a way to clear it.
uint32_t lastError();
void setLastError(uint32_t code);

// nullopt when nothing exists at the path.
std::optional<uint32_t> fileAttributes(const std::string& path);
bool setFileAttributes(const std::string& path, uint32_t attributes);

// True for an existing file (not a folder), and for an existing folder.
bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);

bool deleteFile(const std::string& path);
bool removeDirectory(const std::string& path);  // empty folders and links
bool createDirectory(const std::string& path);
bool moveFile(const std::string& from, const std::string& to);

// One entry of a folder listing. size is the full 64-bit length.
struct FindEntry {
    std::string name;
    uint32_t attributes = 0;
    int64_t size = 0;
    bool isDirectory() const { return attributes & attr::Directory; }
    bool isReparsePoint() const { return attributes & attr::ReparsePoint; }
};

// Lists what matches a pattern ("C:\Temp\*.*", "C:\Recent\*.lnk") in the
// order the system returns it, "." and ".." included where the system gives
// them. nullopt when the listing cannot be started (no such folder); an
// empty list when the folder exists and nothing matches.
std::optional<std::vector<FindEntry>> listFiles(const std::string& pattern);

// An open file, read and write, every sharing mode granted to others.
class File {
public:
    // Opens an existing file; throws platform::Error when it cannot.
    static File openReadWrite(const std::string& path);
    // Creates or truncates a file for writing; throws platform::Error.
    static File createNew(const std::string& path);
    // Opens an existing file for overwriting, renaming and deleting through
    // this one handle; where the system refuses the right to delete, the
    // file is opened for reading and writing only (renameTo and
    // markForDeletion then fail). Throws platform::Error.
    static File openForShredding(const std::string& path);

    File() = default;  // no file: close() does nothing
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    int64_t size() const;
    void seek(int64_t offset);
    // Writes all bytes at the current position; throws on failure.
    void write(const void* data, size_t count);
    // One write request: returns how many bytes the system wrote, 0 when
    // the request failed (the reason in lastError()). Never throws; a full
    // disk gives a short count.
    size_t writeSome(const void* data, size_t count);
    // Reads up to count bytes; returns how many were read.
    size_t read(void* data, size_t count);
    // Pushes the written data through the system cache to the medium.
    void flush();
    void setLength(int64_t length);
    // How many names (hard links) the file has; 1 for an ordinary file.
    uint32_t linkCount() const;
    // Gives the open file a new full path without replacing anything there;
    // false when that fails (lastError() says why: AlreadyExists or
    // FileExists when the name is taken).
    bool renameTo(const std::string& newPath);
    // Deletes the file's name once this handle is closed; false (and
    // lastError()) when the system refuses.
    bool markForDeletion();
    void close();

private:
    explicit File(void* handle) : handle_(handle) {}
    void* handle_ = nullptr;
};

// Whole-file helpers for small text files (settings, plug-ins).
std::optional<std::string> readWholeFile(const std::string& path);
// Writes the content to a new file beside the target (path + ".new"; a stale
// one left by a crash is cleared first), then replaces the target with it in
// place, so a reader never sees half a file and the target keeps its
// attributes and security. false on failure.
bool replaceFileContent(const std::string& path, const std::string& content);

// The user's temporary folder, with its trailing backslash, read whole
// however long it is. Empty when the system cannot give it.
std::string tempFolderPath();

// GetTempFileName: creates a uniquely named empty file in the folder. On
// failure returns nullopt; the reason is in lastError().
std::optional<std::string> createTempFile(const std::string& folder, const std::string& prefix);

}  // namespace platform
