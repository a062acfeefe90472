// The settings file format: an INI reader and writer of the program's own that
// keeps the rules of the Windows private-profile functions. Every call reads
// the file anew (nothing is cached), so a value a dialog writes is seen by the
// next reader; every write replaces the whole file at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace settings {

// Longest value a read returns; longer values are cut.
inline constexpr size_t MaxValueLength = 2047;
// Size of the buffer that collects a section's key names (each followed by a
// zero byte); names beyond it are not seen.
inline constexpr size_t KeyNameBufferSize = 16384;

class IniFile {
public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    // Missing key: the default. Present and empty: the empty string.
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // Decimal, or hexadecimal after "0x", "0X" or "$"; anything else: the default.
    int32_t readInteger(const std::string& section, const std::string& key,
                        int32_t defaultValue) const;
    // An integer read; non-zero is true.
    bool readBool(const std::string& section, const std::string& key, bool defaultValue) const;

    // Each write goes to the file at once; a refused write throws
    // platform::Error("Unable to write to <path>").
    void writeString(const std::string& section, const std::string& key, const std::string& value);
    void writeInteger(const std::string& section, const std::string& key, int32_t value);
    void writeBool(const std::string& section, const std::string& key, bool value);
    void eraseSection(const std::string& section);

    // Key names of the section in file order (within the key-name buffer).
    std::vector<std::string> readSectionKeys(const std::string& section) const;
    // "key=value" for each key name, the value read as a string.
    std::vector<std::string> readSectionLines(const std::string& section) const;
    std::vector<std::string> readSectionNames() const;
    bool keyExists(const std::string& section, const std::string& key) const;

private:
    std::string path_;
};

// The executable's folder, one backslash, "Options.ini".
std::string SettingsFilePath();

}  // namespace settings
