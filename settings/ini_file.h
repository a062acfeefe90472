// The settings file format: an INI reader and writer of the program's own that
// keeps the rules of the Windows private-profile functions. Every call reads
// the file anew (nothing is cached), so a value a dialog writes is seen by the
// next reader; every write replaces the whole file at once.
//
// The rules, as readers see them:
// - "[name]" opens a section; "key=value" is a key of the section above it.
//   Section and key names match without regard to ASCII letter case; lines
//   starting with ';' and lines without '=' are passed over.
// - When a section name occurs twice, the first occurrence is the section;
//   when a key occurs twice in it, the first occurrence is read.
// - A value is the text after the first '=', blanks around it removed, then
//   one pair of enclosing quotes ('...' or "...") removed, then cut to 2,047
//   characters.
// - The file is UTF-8 when it is valid UTF-8 (a leading byte-order mark is
//   skipped), otherwise text in the ANSI code page. Lines end in CR LF, LF or
//   CR; written files use CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// Longest value a read returns (in characters); longer values are cut.
inline constexpr size_t MaxValueLength = 2047;
// Size of the buffer that collects a section's key names (each followed by a
// zero byte, the list closed by one more zero byte). A name that only partly
// fits is cut to what fits; names after it are not seen.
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
    // A key that exists is rewritten in place ("Name=value", the name as the
    // file spells it); a new key goes after the last non-blank line of its
    // section; a new section is added at the end of the file; a missing file
    // is created. A write that changes nothing leaves the file untouched.
    // Line breaks (CR, LF) in a value are written as blanks, so a value is
    // always one line.
    void writeString(const std::string& section, const std::string& key, const std::string& value);
    void writeInteger(const std::string& section, const std::string& key, int32_t value);
    void writeBool(const std::string& section, const std::string& key, bool value);
    // Removes the section's header and every line up to the next header (every
    // occurrence of the section, so no older copy shows through afterwards).
    void eraseSection(const std::string& section);

    // Key names of the section in file order, duplicates included, within the
    // key-name buffer.
    std::vector<std::string> readSectionKeys(const std::string& section) const;
    // "key=value" for each key name, the value read as a string.
    std::vector<std::string> readSectionLines(const std::string& section) const;
    // Section names in file order, within a buffer of the same size.
    std::vector<std::string> readSectionNames() const;
    bool keyExists(const std::string& section, const std::string& key) const;

private:
    std::string path_;
};

// The integer rule of the settings file: blanks around the text are ignored;
// then either decimal digits with an optional leading '-' or '+' within the
// 32-bit signed range, or "0x", "0X" or "$" followed by 1 or more hexadecimal
// digits with a value up to FFFFFFFF (taken as the 32-bit pattern, so
// $FFFFFFFF is -1). Anything else ("12abc", "0x", "$", "1e3", "- 5",
// "-0x10", an overflow) is not an integer: nullopt.
std::optional<int32_t> parseStoredInteger(std::string_view text);

// The executable's folder, one backslash, "Options.ini".
std::string SettingsFilePath();

}  // namespace settings
