// The registry. Key paths may start with a backslash ("\Software\..."); it is
// ignored. A RegKey owns its handle and closes it when it goes away.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class RegRoot { CurrentUser, LocalMachine, Users, ClassesRoot, CurrentConfig };

class RegKey {
public:
    // Opens an existing key for reading and writing; nullopt when missing or
    // refused.
    static std::optional<RegKey> open(RegRoot root, const std::string& path);
    // Opens the key, creating it (and its missing parents) when needed.
    static std::optional<RegKey> create(RegRoot root, const std::string& path);

    RegKey(RegKey&& other) noexcept;
    RegKey& operator=(RegKey&& other) noexcept;
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    ~RegKey();

    // nullopt when the value is missing or of another type.
    std::optional<std::string> readString(const std::string& name) const;
    std::optional<uint32_t> readDword(const std::string& name) const;
    bool writeString(const std::string& name, const std::string& value);
    bool writeDword(const std::string& name, uint32_t value);
    bool deleteValue(const std::string& name);
    bool hasValue(const std::string& name) const;

    // Names in the registry's own order.
    std::vector<std::string> valueNames() const;
    std::vector<std::string> subkeyNames() const;

private:
    explicit RegKey(void* handle) : handle_(handle) {}
    void* handle_ = nullptr;
};

// Deletes a key that has no subkeys; false when missing or refused.
bool deleteRegKey(RegRoot root, const std::string& path);

}  // namespace platform
