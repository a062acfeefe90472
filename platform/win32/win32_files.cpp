// Files, folders and temporary files on real Windows: W functions, 64-bit
// sizes and positions, every sharing mode granted to other openers.
#include <windows.h>

#include <winternl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/win32/win32_strings.h"

namespace platform {

using win32::narrow;
using win32::widen;

namespace {

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// WriteFile and ReadFile take a 32-bit count; large buffers go in pieces.
constexpr size_t MaxChunk = 1u << 30;

HANDLE fileHandle(void* handle) { return static_cast<HANDLE>(handle); }

// A full path as the W functions take it. Paths near MAX_PATH characters and
// more get the "\\?\" prefix, without which Windows refuses them, so that a
// long temporary folder is reached where it is.
std::wstring filePath(const std::string& path) {
    std::wstring wide = widen(path);
    if (wide.size() < MAX_PATH - 12 || wide.rfind(L"\\\\?\\", 0) == 0) return wide;
    if (wide.size() > 2 && wide[1] == L':' && wide[2] == L'\\') return L"\\\\?\\" + wide;
    if (wide.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + wide.substr(2);
    return wide;
}

[[noreturn]] void throwLastError() { throwSystemError(GetLastError()); }

// The native calls that rename and delete a file through its open handle.
// ntdll exports them on every NT version, so the handle that ran the passes
// also finishes the file, without opening it by name twice more.
class NativeFileCalls {
public:
    NativeFileCalls() {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        setInformationFile_ = reinterpret_cast<SetInformationFile>(lookUp(ntdll, "NtSetInformationFile"));
        dosPathToNtPath = reinterpret_cast<DosPathToNtPath>(lookUp(ntdll, "RtlDosPathNameToNtPathName_U"));
        freeUnicodeString = reinterpret_cast<FreeUnicodeString>(lookUp(ntdll, "RtlFreeUnicodeString"));
        statusToError_ = reinterpret_cast<StatusToError>(lookUp(ntdll, "RtlNtStatusToDosError"));
    }

    // NtSetInformationFile with the status turned into lastError().
    bool setInformation(HANDLE file, void* information, ULONG size, int informationClass) const {
        IO_STATUS_BLOCK io{};
        const LONG status = setInformationFile_(file, &io, information, size, informationClass);
        if (status >= 0) return true;
        SetLastError(statusToError_(status));
        return false;
    }

    using DosPathToNtPath = BOOLEAN(WINAPI*)(PCWSTR, UNICODE_STRING*, PWSTR*, void*);
    using FreeUnicodeString = void(WINAPI*)(UNICODE_STRING*);
    DosPathToNtPath dosPathToNtPath;
    FreeUnicodeString freeUnicodeString;

private:
    using SetInformationFile = LONG(WINAPI*)(HANDLE, IO_STATUS_BLOCK*, void*, ULONG, int);
    using StatusToError = ULONG(WINAPI*)(LONG);
    static void* lookUp(HMODULE module, const char* name) {
        return reinterpret_cast<void*>(GetProcAddress(module, name));
    }
    SetInformationFile setInformationFile_;
    StatusToError statusToError_;
};

const NativeFileCalls& ntdll() {
    static const NativeFileCalls calls;
    return calls;
}

// Windows refuses to write to, replace or remove a read-only file or folder
// with "access denied". Wine run by root lets these through, so the check is
// made here as well, and the program sees Windows' answer either way.
bool refusedAsReadOnly(const std::string& path) {
    DWORD attributes = GetFileAttributesW(filePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return false;
    SetLastError(ERROR_ACCESS_DENIED);
    return true;
}

HANDLE openFile(const std::string& path, DWORD access, DWORD disposition) {
    if ((access & GENERIC_WRITE) && refusedAsReadOnly(path)) return INVALID_HANDLE_VALUE;
    return CreateFileW(filePath(path).c_str(), access, ShareAll, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool writeAll(HANDLE file, const char* data, size_t count) {
    while (count > 0) {
        DWORD piece = static_cast<DWORD>(std::min(count, MaxChunk));
        DWORD written = 0;
        if (!WriteFile(file, data, piece, &written, nullptr)) return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        data += written;
        count -= written;
    }
    return true;
}

}  // namespace

uint32_t lastError() { return GetLastError(); }
void setLastError(uint32_t code) { SetLastError(code); }

std::optional<uint32_t> fileAttributes(const std::string& path) {
    DWORD attributes = GetFileAttributesW(filePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return attributes;
}

bool setFileAttributes(const std::string& path, uint32_t attributes) {
    return SetFileAttributesW(filePath(path).c_str(), attributes) != FALSE;
}

bool fileExists(const std::string& path) {
    std::optional<uint32_t> attributes = fileAttributes(path);
    return attributes && !(*attributes & attr::Directory);
}

bool directoryExists(const std::string& path) {
    std::optional<uint32_t> attributes = fileAttributes(path);
    return attributes && (*attributes & attr::Directory);
}

bool deleteFile(const std::string& path) { return DeleteFileW(filePath(path).c_str()) != FALSE; }

bool removeDirectory(const std::string& path) {
    if (refusedAsReadOnly(path)) return false;
    return RemoveDirectoryW(filePath(path).c_str()) != FALSE;
}

bool createDirectory(const std::string& path) { return CreateDirectoryW(filePath(path).c_str(), nullptr) != FALSE; }

bool moveFile(const std::string& from, const std::string& to) {
    return MoveFileW(filePath(from).c_str(), filePath(to).c_str()) != FALSE;
}

std::optional<std::vector<FindEntry>> listFiles(const std::string& pattern) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(filePath(pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        // "No match" in an existing folder is an empty listing; anything
        // else (no such folder, no access) means the listing never started.
        if (GetLastError() == ERROR_FILE_NOT_FOUND) return std::vector<FindEntry>{};
        return std::nullopt;
    }
    std::vector<FindEntry> entries;
    do {
        FindEntry entry;
        entry.name = narrow(data.cFileName);
        entry.attributes = data.dwFileAttributes;
        entry.size = static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
        entries.push_back(std::move(entry));
    } while (FindNextFileW(find, &data));
    DWORD error = GetLastError();
    FindClose(find);
    SetLastError(error);
    return entries;
}

// ---- File ------------------------------------------------------------------

File File::openReadWrite(const std::string& path) {
    HANDLE file = openFile(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) throwLastError();
    return File(file);
}

File File::openForShredding(const std::string& path) {
    HANDLE file = openFile(path, GENERIC_READ | GENERIC_WRITE | DELETE, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
        file = openFile(path, GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) throwLastError();
    return File(file);
}

File File::createNew(const std::string& path) {
    HANDLE file = openFile(path, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) throwLastError();
    return File(file);
}

File::File(File&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

File::~File() { close(); }

int64_t File::size() const {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(fileHandle(handle_), &size)) throwLastError();
    return size.QuadPart;
}

void File::seek(int64_t offset) {
    LARGE_INTEGER position;
    position.QuadPart = offset;
    if (!SetFilePointerEx(fileHandle(handle_), position, nullptr, FILE_BEGIN)) throwLastError();
}

void File::write(const void* data, size_t count) {
    if (!writeAll(fileHandle(handle_), static_cast<const char*>(data), count)) throwLastError();
}

size_t File::writeSome(const void* data, size_t count) {
    DWORD written = 0;
    DWORD piece = static_cast<DWORD>(std::min(count, MaxChunk));
    if (!WriteFile(fileHandle(handle_), data, piece, &written, nullptr)) return 0;
    return written;
}

size_t File::read(void* data, size_t count) {
    char* target = static_cast<char*>(data);
    size_t total = 0;
    while (total < count) {
        DWORD piece = static_cast<DWORD>(std::min(count - total, MaxChunk));
        DWORD got = 0;
        if (!ReadFile(fileHandle(handle_), target + total, piece, &got, nullptr)) throwLastError();
        if (got == 0) break;
        total += got;
    }
    return total;
}

void File::flush() {
    if (!FlushFileBuffers(fileHandle(handle_))) throwLastError();
}

void File::setLength(int64_t length) {
    seek(length);
    if (!SetEndOfFile(fileHandle(handle_))) throwLastError();
}

uint32_t File::linkCount() const {
    // GetFileInformationByHandleEx (Vista and later) reads the standard
    // information alone; GetFileInformationByHandle also looks up the volume,
    // which under Wine means a walk over every drive and parent folder.
    struct StandardInfo {
        LARGE_INTEGER allocationSize;
        LARGE_INTEGER endOfFile;
        DWORD numberOfLinks;
        BOOLEAN deletePending;
        BOOLEAN directory;
    };
    using InfoByHandleEx = BOOL(WINAPI*)(HANDLE, int, LPVOID, DWORD);
    static const auto infoByHandleEx = reinterpret_cast<InfoByHandleEx>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetFileInformationByHandleEx")));
    constexpr int FileStandardInfoClass = 1;
    StandardInfo standard{};
    if (infoByHandleEx && infoByHandleEx(fileHandle(handle_), FileStandardInfoClass, &standard, sizeof standard))
        return standard.numberOfLinks;
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(fileHandle(handle_), &information)) throwLastError();
    return information.nNumberOfLinks;
}

bool File::renameTo(const std::string& newPath) {
    const std::wstring wide = filePath(newPath);
    UNICODE_STRING ntName{};
    if (!ntdll().dosPathToNtPath(wide.c_str(), &ntName, nullptr, nullptr)) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    // FILE_RENAME_INFORMATION: replace flag, root handle, name length, name.
    struct RenameInformation {
        BOOLEAN replaceIfExists;
        HANDLE rootDirectory;
        ULONG fileNameLength;
        WCHAR fileName[1];
    };
    std::vector<char> buffer(offsetof(RenameInformation, fileName) + ntName.Length);
    auto* rename = reinterpret_cast<RenameInformation*>(buffer.data());
    rename->replaceIfExists = FALSE;
    rename->rootDirectory = nullptr;
    rename->fileNameLength = ntName.Length;
    std::memcpy(rename->fileName, ntName.Buffer, ntName.Length);
    ntdll().freeUnicodeString(&ntName);
    constexpr int FileRenameInformationClass = 10;
    return ntdll().setInformation(fileHandle(handle_), buffer.data(), static_cast<ULONG>(buffer.size()),
                                  FileRenameInformationClass);
}

bool File::markForDeletion() {
    BOOLEAN deleteFile = TRUE;  // FILE_DISPOSITION_INFORMATION
    constexpr int FileDispositionInformationClass = 13;
    return ntdll().setInformation(fileHandle(handle_), &deleteFile, sizeof deleteFile,
                                  FileDispositionInformationClass);
}

void File::close() {
    if (handle_) {
        CloseHandle(fileHandle(handle_));
        handle_ = nullptr;
    }
}

// ---- Whole files -----------------------------------------------------------

std::optional<std::string> readWholeFile(const std::string& path) {
    HANDLE file = openFile(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string content;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) != FALSE;
    if (ok) {
        content.resize(static_cast<size_t>(size.QuadPart));
        size_t total = 0;
        while (ok && total < content.size()) {
            DWORD got = 0;
            DWORD piece = static_cast<DWORD>(std::min(content.size() - total, MaxChunk));
            ok = ReadFile(file, content.data() + total, piece, &got, nullptr) != FALSE;
            if (got == 0) break;
            total += got;
        }
        content.resize(total);
    }
    DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    if (!ok) return std::nullopt;
    return content;
}

bool replaceFileContent(const std::string& path, const std::string& content) {
    if (refusedAsReadOnly(path)) return false;
    const std::string fresh = path + ".new";
    // A stale file of that name (a crash between writing and replacing)
    // must not block the write, read-only or hidden as it may be.
    SetFileAttributesW(filePath(fresh).c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(filePath(fresh).c_str());
    HANDLE file = openFile(fresh, GENERIC_WRITE, CREATE_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = writeAll(file, content.data(), content.size()) && FlushFileBuffers(file);
    DWORD error = GetLastError();
    CloseHandle(file);
    if (ok) {
        const std::wstring target = filePath(path);
        const DWORD attributes = GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            // In place: the target keeps its attributes and security.
            ok = ReplaceFileW(target.c_str(), filePath(fresh).c_str(), nullptr,
                              REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != FALSE;
            error = GetLastError();
            if (ok) SetFileAttributesW(target.c_str(), attributes);
        } else {
            ok = MoveFileExW(filePath(fresh).c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != FALSE;
            error = GetLastError();
        }
    }
    if (!ok) DeleteFileW(filePath(fresh).c_str());
    SetLastError(ok ? ERROR_SUCCESS : error);
    return ok;
}

namespace {

// Calls a function of the "fill this buffer, or tell me the size you need"
// kind with a buffer of the size it asks for; empty when it fails.
template <typename Query>
std::wstring readSized(Query query) {
    std::wstring buffer(MAX_PATH + 1, L'\0');
    for (;;) {
        DWORD length = query(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return buffer.substr(0, length);
        buffer.assign(length + 1, L'\0');
    }
}

// GetTempPathW gives up on a folder longer than MAX_PATH. The same lookup
// (TMP, then TEMP, made a full path) without that limit.
std::wstring longTempFolder() {
    for (const wchar_t* name : {L"TMP", L"TEMP"}) {
        const std::wstring value =
            readSized([name](wchar_t* buffer, DWORD size) { return GetEnvironmentVariableW(name, buffer, size); });
        if (value.empty()) continue;
        return readSized([&value](wchar_t* buffer, DWORD size) {
            return GetFullPathNameW(value.c_str(), size, buffer, nullptr);
        });
    }
    return {};
}

}  // namespace

std::string tempFolderPath() {
    std::wstring folder =
        readSized([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); });
    if (folder.empty()) folder = longTempFolder();
    if (folder.empty()) return {};
    std::string path = narrow(folder);
    if (path.back() != '\\') path += '\\';
    return path;
}

std::optional<std::string> createTempFile(const std::string& folder, const std::string& prefix) {
    wchar_t name[MAX_PATH];
    if (GetTempFileNameW(widen(folder).c_str(), widen(prefix).c_str(), 0, name) == 0) return std::nullopt;
    return narrow(name);
}

}  // namespace platform
