// The registry on real Windows: RegKey over an HKEY, with UTF-16 names and
// values converted at the boundary.
#include <windows.h>

#include "platform/registry.h"
#include "platform/win32/win32_strings.h"

namespace platform {

using win32::narrow;
using win32::widen;

namespace {

// A value outside the five enumerators falls back to HKEY_CURRENT_USER.
HKEY rootKey(RegRoot root) {
    switch (root) {
        case RegRoot::CurrentUser: return HKEY_CURRENT_USER;
        case RegRoot::LocalMachine: return HKEY_LOCAL_MACHINE;
        case RegRoot::Users: return HKEY_USERS;
        case RegRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
        case RegRoot::CurrentConfig: return HKEY_CURRENT_CONFIG;
    }
    return HKEY_CURRENT_USER;
}

// Strips leading backslashes, so "\\Software\\X" becomes "Software\\X". An empty path, or one made
// only of backslashes, gives an empty subkey.
std::wstring subkeyPath(const std::string& path) {
    size_t start = path.find_first_not_of('\\');
    return start == std::string::npos ? std::wstring() : widen(path.substr(start));
}

HKEY hkey(void* handle) { return static_cast<HKEY>(handle); }

// The raw data of a value and its type; nullopt when it cannot be read.
struct RawValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// The first call passes no buffer and size 0, so the system reports the size it needs. The buffer
// then gets that size plus one wchar_t, and the call is retried with it. If the value grows
// between calls, ERROR_MORE_DATA gives the new size and the loop goes round again. Example: a
// 10-byte value makes a 12-byte buffer, and the second call answers 10, so data ends up 10 bytes
// long.
std::optional<RawValue> queryValue(HKEY key, const std::string& name) {
    std::wstring wideName = widen(name);
    RawValue value;
    DWORD size = 0;
    for (;;) {
        LONG status = RegQueryValueExW(key, wideName.c_str(), nullptr, &value.type,
                                       value.data.empty() ? nullptr : value.data.data(), &size);
        // A success with no buffer is returned only for a zero-length value. Otherwise it means
        // only the size is known yet.
        if (status == ERROR_SUCCESS && (!value.data.empty() || size == 0)) {
            value.data.resize(size);
            return value;
        }
        if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) return std::nullopt;
        // Both a size-only success and ERROR_MORE_DATA end here.
        value.data.resize(size + sizeof(wchar_t));
        size = static_cast<DWORD>(value.data.size());
    }
}

}  // namespace

// The key is opened for both reading and writing, so a key the caller may only read fails to open.
std::optional<RegKey> RegKey::open(RegRoot root, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(rootKey(root), subkeyPath(path).c_str(), 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    return RegKey(key);
}

// Opens the key if it exists and creates it, with any missing parents, if not.
std::optional<RegKey> RegKey::create(RegRoot root, const std::string& path) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(rootKey(root), subkeyPath(path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return std::nullopt;
    return RegKey(key);
}

// The source is left empty so that only one object closes the key.
RegKey::RegKey(RegKey&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }

// Any key already held is closed before the other's is taken over.
RegKey& RegKey::operator=(RegKey&& other) noexcept {
    if (this != &other) {
        if (handle_) RegCloseKey(hkey(handle_));
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

RegKey::~RegKey() {
    if (handle_) RegCloseKey(hkey(handle_));
}

std::optional<std::string> RegKey::readString(const std::string& name) const {
    std::optional<RawValue> value = queryValue(hkey(handle_), name);
    // REG_EXPAND_SZ text is returned as stored, with its variables not expanded.
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return std::nullopt;
    const auto* text = reinterpret_cast<const wchar_t*>(value->data.data());
    // Counts whole wchar_t units; an odd trailing byte is dropped.
    size_t length = value->data.size() / sizeof(wchar_t);
    while (length > 0 && text[length - 1] == L'\0') --length;
    // A string value ends at its first terminating zero.
    size_t end = 0;
    while (end < length && text[end] != L'\0') ++end;
    return narrow(text, end);
}

std::optional<uint32_t> RegKey::readDword(const std::string& name) const {
    std::optional<RawValue> value = queryValue(hkey(handle_), name);
    // Needs both the REG_DWORD type and at least four bytes. memcpy reads the number without
    // relying on the buffer's alignment.
    if (!value || value->type != REG_DWORD || value->data.size() < sizeof(DWORD)) return std::nullopt;
    DWORD number = 0;
    memcpy(&number, value->data.data(), sizeof(number));
    return number;
}

bool RegKey::writeString(const std::string& name, const std::string& value) {
    std::wstring wide = widen(value);
    // The size counts the terminating zero, so "abc" is stored as 8 bytes.
    DWORD size = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(hkey(handle_), widen(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(wide.c_str()), size) == ERROR_SUCCESS;
}

bool RegKey::writeDword(const std::string& name, uint32_t value) {
    DWORD number = value;
    return RegSetValueExW(hkey(handle_), widen(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                          sizeof(number)) == ERROR_SUCCESS;
}

bool RegKey::deleteValue(const std::string& name) {
    return RegDeleteValueW(hkey(handle_), widen(name).c_str()) == ERROR_SUCCESS;
}

// Passes no type, data or size, so it only tests that the value exists, whatever its type.
bool RegKey::hasValue(const std::string& name) const {
    return RegQueryValueExW(hkey(handle_), widen(name).c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

namespace {

// Lists value or subkey names with RegEnumValueW / RegEnumKeyExW, growing the
// name buffer when a name is longer than the key said.
template <typename EnumFunction>
std::vector<std::string> enumerateNames(HKEY key, DWORD longest, EnumFunction enumerate) {
    // longest excludes the terminator, hence the +1. On ERROR_MORE_DATA the buffer doubles and the
    // same index is retried. Any other failure ends the list, including ERROR_NO_MORE_ITEMS, and
    // returns the names gathered so far.
    std::vector<std::string> names;
    std::wstring buffer(longest + 1, L'\0');
    for (DWORD index = 0;;) {
        // length goes in as the buffer's size in characters and comes back as the name's length
        // without its terminator.
        DWORD length = static_cast<DWORD>(buffer.size());
        LONG status = enumerate(key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (status != ERROR_SUCCESS) break;
        names.push_back(narrow(buffer.data(), length));
        ++index;
    }
    return names;
}

}  // namespace

std::vector<std::string> RegKey::valueNames() const {
    DWORD longest = 0;
    // Asks only for the longest value name. A failed query gives an empty list, the same as a key
    // with no values.
    if (RegQueryInfoKeyW(hkey(handle_), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longest,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return {};
    return enumerateNames(hkey(handle_), longest, RegEnumValueW);
}

std::vector<std::string> RegKey::subkeyNames() const {
    DWORD longest = 0;
    // Asks only for the longest subkey name, with the same empty result on failure.
    if (RegQueryInfoKeyW(hkey(handle_), nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return {};
    return enumerateNames(hkey(handle_), longest, RegEnumKeyExW);
}

// RegDeleteKeyW removes only a key that has no subkeys.
bool deleteRegKey(RegRoot root, const std::string& path) {
    return RegDeleteKeyW(rootKey(root), subkeyPath(path).c_str()) == ERROR_SUCCESS;
}

}  // namespace platform
