// The settings file format: parsing the INI text into classified lines, the
// reads and the whole-file writes of IniFile, and SettingsFilePath.
#include "settings/ini_file.h"

#include <limits>
#include <unordered_map>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"

namespace settings {
namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// The blanks the private-profile functions remove around names and values:
// tab, the line and form feeds, CR, ^Z (the DOS end-of-file mark) and space.
bool isBlank(char c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == ' ';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = asciiLower(c);
    return lower;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    }
    return true;
}

// Length of the UTF-8 sequence that starts at text[pos] when it is well
// formed (no overlong forms, no surrogates, nothing above U+10FFFF), else 0.
size_t utf8SequenceLength(std::string_view text, size_t pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (pos + length > text.size()) return 0;
    if (byte(pos + 1) < low || byte(pos + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(pos + i) < 0x80 || byte(pos + i) > 0xBF) return 0;
    }
    return length;
}

bool isValidUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = utf8SequenceLength(text, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

// Byte length of the first maxCharacters characters of UTF-8 text.
size_t prefixBytes(std::string_view text, size_t maxCharacters) {
    size_t pos = 0;
    for (size_t count = 0; count < maxCharacters && pos < text.size(); ++count) {
        const size_t length = utf8SequenceLength(text, pos);
        pos += length == 0 ? 1 : length;
    }
    return pos;
}

// Longest prefix of at most maxBytes bytes that does not split a character.
std::string_view cutAtCharacter(std::string_view text, size_t maxBytes) {
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t length = utf8SequenceLength(text, pos);
        const size_t next = pos + (length == 0 ? 1 : length);
        if (next > maxBytes) break;
        pos = next;
    }
    return text.substr(0, pos);
}

// The file as it was read: its lines without their line ends, and whether
// it began with a UTF-8 byte-order mark (kept when the file is rewritten).
struct Document {
    bool byteOrderMark = false;
    std::vector<std::string> lines;
};

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

Document parseDocument(std::string_view bytes) {
    Document document;
    if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom) {
        document.byteOrderMark = true;
        bytes.remove_prefix(Utf8Bom.size());
    }
    if (isValidUtf8(bytes)) {
        document.lines = splitLines(bytes);
    } else {
        document.lines = splitLines(platform::ansiToUtf8(bytes));
    }
    return document;
}

// A missing or unreadable file reads as an empty one.
Document loadForReading(const std::string& path) {
    const std::optional<std::string> bytes = platform::readWholeFile(path);
    return bytes ? parseDocument(*bytes) : Document{};
}

[[noreturn]] void throwUnableToWrite(const std::string& path) {
    throw platform::Error("Unable to write to " + path, platform::lastError());
}

// A file that exists but cannot be read must not be replaced by a file built
// from nothing: that write is refused.
Document loadForWriting(const std::string& path) {
    const std::optional<std::string> bytes = platform::readWholeFile(path);
    if (bytes) return parseDocument(*bytes);
    if (platform::fileExists(path)) throwUnableToWrite(path);
    return Document{};
}

std::string documentText(const Document& document) {
    std::string text;
    if (document.byteOrderMark) text += Utf8Bom;
    for (const std::string& line : document.lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;   // section or key name, blanks removed
    std::string_view value;  // the key's value, blanks removed, quotes kept
};

// Blank lines, comments (';'), lines without '=' and a '[' line without ']'
// that holds no '=' all count as Other.
ParsedLine parseLine(std::string_view line) {
    ParsedLine parsed;
    const std::string_view text = trimBlanks(line);
    if (text.empty() || text.front() == ';') return parsed;
    if (text.front() == '[') {
        const size_t close = text.rfind(']');
        if (close != std::string_view::npos) {
            parsed.kind = LineKind::Section;
            parsed.name = trimBlanks(text.substr(1, close - 1));
            return parsed;
        }
    }
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = trimBlanks(text.substr(0, equals));
    parsed.value = trimBlanks(text.substr(equals + 1));
    return parsed;
}

// The lines [begin, end) of one occurrence of a section, header excluded.
struct SectionRange {
    size_t header = 0;
    size_t begin = 0;
    size_t end = 0;
};

size_t nextHeader(const std::vector<std::string>& lines, size_t from) {
    for (size_t i = from; i < lines.size(); ++i) {
        if (parseLine(lines[i]).kind == LineKind::Section) return i;
    }
    return lines.size();
}

std::optional<SectionRange> findSection(const std::vector<std::string>& lines,
                                        std::string_view name, size_t from = 0) {
    name = trimBlanks(name);
    for (size_t i = from; i < lines.size(); ++i) {
        const ParsedLine parsed = parseLine(lines[i]);
        if (parsed.kind == LineKind::Section && sameName(parsed.name, name)) {
            return SectionRange{i, i + 1, nextHeader(lines, i + 1)};
        }
    }
    return std::nullopt;
}

std::optional<size_t> findKeyLine(const std::vector<std::string>& lines, const SectionRange& section,
                                  std::string_view key) {
    key = trimBlanks(key);
    for (size_t i = section.begin; i < section.end; ++i) {
        const ParsedLine parsed = parseLine(lines[i]);
        if (parsed.kind == LineKind::Key && sameName(parsed.name, key)) return i;
    }
    return std::nullopt;
}

// One pair of enclosing quotes removed, then cut to the longest value.
std::string storedValue(std::string_view raw) {
    if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front()) {
        raw = raw.substr(1, raw.size() - 2);
    }
    return std::string(raw.substr(0, prefixBytes(raw, MaxValueLength)));
}

std::optional<std::string> findValue(const Document& document, std::string_view section,
                                     std::string_view key) {
    const std::optional<SectionRange> range = findSection(document.lines, section);
    if (!range) return std::nullopt;
    const std::optional<size_t> line = findKeyLine(document.lines, *range, key);
    if (!line) return std::nullopt;
    return storedValue(parseLine(document.lines[*line]).value);
}

// Collects names the way a fixed buffer of KeyNameBufferSize bytes holds
// them: each name and its zero byte while they fit with the closing zero
// byte; a name that does not fit is cut to the room left, and ends the list.
class NameBuffer {
public:
    // False once the buffer is full.
    bool add(std::string_view name, std::vector<std::string>& names) {
        if (room_ <= 2) return false;
        if (name.size() + 2 <= room_) {
            names.emplace_back(name);
            room_ -= name.size() + 1;
            return room_ >= 2;
        }
        const std::string_view cut = cutAtCharacter(name, room_ - 2);
        if (!cut.empty()) names.emplace_back(cut);
        room_ = 0;
        return false;
    }

private:
    size_t room_ = KeyNameBufferSize;
};

std::vector<std::string> sectionKeys(const Document& document, std::string_view section) {
    std::vector<std::string> names;
    const std::optional<SectionRange> range = findSection(document.lines, section);
    if (!range) return names;
    NameBuffer buffer;
    for (size_t i = range->begin; i < range->end; ++i) {
        const ParsedLine parsed = parseLine(document.lines[i]);
        if (parsed.kind != LineKind::Key || parsed.name.empty()) continue;
        if (!buffer.add(parsed.name, names)) break;
    }
    return names;
}

void writeDocument(const std::string& path, const Document& before, const Document& after) {
    if (after.lines == before.lines && after.byteOrderMark == before.byteOrderMark &&
        platform::fileExists(path)) {
        return;
    }
    if (!platform::replaceFileContent(path, documentText(after))) throwUnableToWrite(path);
}

// The line after which a new key of the section goes: the section's last
// non-blank line, or its header.
size_t lastNonBlankLine(const std::vector<std::string>& lines, const SectionRange& section) {
    size_t last = section.header;
    for (size_t i = section.begin; i < section.end; ++i) {
        if (!trimBlanks(lines[i]).empty()) last = i;
    }
    return last;
}

// A line break inside a value would end its line early and turn the rest into
// lines of their own (even a forged section), so each becomes a blank.
std::string singleLine(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return asciiLower(c) - 'a' + 10;
}

std::optional<int32_t> parseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        if (!isHexDigit(c)) return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(hexValue(c));
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::optional<int32_t> parseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

std::optional<int32_t> parseStoredInteger(std::string_view text) {
    text = trimBlanks(text);
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return parseHex(text.substr(2));
    }
    if (!text.empty() && text[0] == '$') return parseHex(text.substr(1));
    return parseDecimal(text);
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
    return findValue(loadForReading(path_), section, key).value_or(defaultValue);
}

int32_t IniFile::readInteger(const std::string& section, const std::string& key,
                             int32_t defaultValue) const {
    const std::optional<std::string> text = findValue(loadForReading(path_), section, key);
    if (!text) return defaultValue;
    return parseStoredInteger(*text).value_or(defaultValue);
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::writeString(const std::string& section, const std::string& key,
                          const std::string& text) {
    const std::string value = singleLine(text);
    const Document before = loadForWriting(path_);
    Document after = before;
    std::vector<std::string>& lines = after.lines;
    const std::optional<SectionRange> range = findSection(lines, section);
    if (!range) {
        lines.push_back("[" + section + "]");
        lines.push_back(key + "=" + value);
    } else if (const std::optional<size_t> line = findKeyLine(lines, *range, key)) {
        lines[*line] = std::string(parseLine(lines[*line]).name) + "=" + value;
    } else {
        const size_t insertAfter = lastNonBlankLine(lines, *range);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAfter + 1), key + "=" + value);
    }
    writeDocument(path_, before, after);
}

void IniFile::writeInteger(const std::string& section, const std::string& key, int32_t value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(const std::string& section, const std::string& key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::eraseSection(const std::string& section) {
    if (!platform::fileExists(path_)) return;
    const Document before = loadForWriting(path_);
    Document after = before;
    std::vector<std::string>& lines = after.lines;
    while (const std::optional<SectionRange> range = findSection(lines, section)) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                    lines.begin() + static_cast<std::ptrdiff_t>(range->end));
    }
    writeDocument(path_, before, after);
}

std::vector<std::string> IniFile::readSectionKeys(const std::string& section) const {
    return sectionKeys(loadForReading(path_), section);
}

// The names are collected first and each value is then looked up by its name,
// so a name that occurs twice gives its first value twice; both steps use one
// reading of the file.
std::vector<std::string> IniFile::readSectionLines(const std::string& section) const {
    const Document document = loadForReading(path_);
    std::vector<std::string> lines;
    const std::vector<std::string> keys = sectionKeys(document, section);
    if (keys.empty()) return lines;
    std::unordered_map<std::string, std::string> firstValues;
    const SectionRange range = *findSection(document.lines, section);
    for (size_t i = range.begin; i < range.end; ++i) {
        const ParsedLine parsed = parseLine(document.lines[i]);
        if (parsed.kind == LineKind::Key) firstValues.try_emplace(lowerName(parsed.name), storedValue(parsed.value));
    }
    for (const std::string& key : keys) {
        const auto found = firstValues.find(lowerName(key));
        lines.push_back(key + "=" + (found != firstValues.end() ? found->second : std::string()));
    }
    return lines;
}

std::vector<std::string> IniFile::readSectionNames() const {
    const Document document = loadForReading(path_);
    std::vector<std::string> names;
    NameBuffer buffer;
    for (const std::string& line : document.lines) {
        const ParsedLine parsed = parseLine(line);
        if (parsed.kind != LineKind::Section || parsed.name.empty()) continue;
        if (!buffer.add(parsed.name, names)) break;
    }
    return names;
}

bool IniFile::keyExists(const std::string& section, const std::string& key) const {
    const std::string_view wanted = trimBlanks(key);
    for (const std::string& name : readSectionKeys(section)) {
        if (sameName(name, wanted)) return true;
    }
    return false;
}

std::string SettingsFilePath() {
    std::string path = platform::executableFolder();
    if (path.empty() || path.back() != '\\') path += '\\';
    return path + "Options.ini";
}

}  // namespace settings
