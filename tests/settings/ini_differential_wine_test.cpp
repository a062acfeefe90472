// Differential test of the settings file format: the same INI files and the
// same reads and writes go through IniFile and through the system's own
// private-profile functions (GetPrivateProfileStringW, WritePrivateProfileStringW,
// GetPrivateProfileIntW) on a copy of the file, and the results are compared.
// Where the program's rules deliberately differ from the system, the case
// carries both expected results.
#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text.h"
#include "settings/ini_file.h"

namespace {

// ---- Helpers -------------------------------------------------------------------

std::wstring widen(const std::string& text) {
    if (text.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string narrow(const std::wstring& text) {
    if (text.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_TRUE(ok && written == bytes.size()) << path;
}

std::optional<std::string> readBytes(const std::string& path) {
    HANDLE file = CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += item + "|";
    return text;
}

// A fresh folder under the temporary folder; each file name is used once,
// so the system's cache of profile files never serves an older file.
class Scratch {
public:
    Scratch() {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        folder_ = narrow(temp) + "quillmoor-ini-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryW(widen(folder_).c_str(), nullptr);
    }
    ~Scratch() {
        for (const std::string& path : made_) DeleteFileW(widen(path).c_str());
        RemoveDirectoryW(widen(folder_).c_str());
    }
    // Two paths for the same case: ours and the system's copy.
    std::pair<std::string, std::string> pair(const std::optional<std::string>& content) {
        const std::string base = folder_ + "case" + std::to_string(++counter_);
        std::pair<std::string, std::string> paths{base + "-ours.ini", base + "-wine.ini"};
        made_.push_back(paths.first);
        made_.push_back(paths.second);
        made_.push_back(paths.first + ".new");
        if (content) {
            writeBytes(paths.first, *content);
            writeBytes(paths.second, *content);
        }
        return paths;
    }

private:
    std::string folder_;
    int counter_ = 0;
    std::vector<std::string> made_;
};

Scratch& scratch() {
    static Scratch instance;
    return instance;
}

// ---- The system's side -----------------------------------------------------------

// The buffer a string read of the settings reader uses: 2,048 characters.
std::string systemString(const std::string& path, const std::string& section, const std::string& key,
                         const std::string& defaultValue) {
    std::vector<wchar_t> buffer(2048);
    const DWORD length = GetPrivateProfileStringW(widen(section).c_str(), widen(key).c_str(),
                                                  widen(defaultValue).c_str(), buffer.data(),
                                                  static_cast<DWORD>(buffer.size()), widen(path).c_str());
    return narrow(std::wstring(buffer.data(), length));
}

// Key names of a section through a 16,384-character buffer.
std::vector<std::string> systemKeys(const std::string& path, const std::string& section) {
    std::vector<wchar_t> buffer(16384, L'\0');
    GetPrivateProfileStringW(widen(section).c_str(), nullptr, nullptr, buffer.data(),
                             static_cast<DWORD>(buffer.size()), widen(path).c_str());
    std::vector<std::string> names;
    for (const wchar_t* p = buffer.data(); *p; p += wcslen(p) + 1) names.push_back(narrow(p));
    return names;
}

std::vector<std::string> systemSectionNames(const std::string& path) {
    std::vector<wchar_t> buffer(16384, L'\0');
    GetPrivateProfileStringW(nullptr, nullptr, nullptr, buffer.data(), static_cast<DWORD>(buffer.size()),
                             widen(path).c_str());
    std::vector<std::string> names;
    for (const wchar_t* p = buffer.data(); *p; p += wcslen(p) + 1) names.push_back(narrow(p));
    return names;
}

// The integer rule applied to the system's string read, written here apart
// from the program's own parser: optional blanks, then [+-]digits in the
// 32-bit range, or "0x"/"0X"/"$" and hexadecimal digits up to FFFFFFFF.
std::optional<int32_t> referenceInteger(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.erase(0, 1);
    while (!text.empty() && blank(text.back())) text.pop_back();
    std::string digits;
    int base = 10;
    if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) {
        digits = text.substr(2), base = 16;
    } else if (text.rfind("$", 0) == 0) {
        digits = text.substr(1), base = 16;
    } else {
        digits = text;
    }
    if (digits.empty()) return std::nullopt;
    const std::string allowed = base == 16 ? "0123456789abcdefABCDEF" : "0123456789";
    const size_t firstDigit = (base == 10 && (digits[0] == '-' || digits[0] == '+')) ? 1 : 0;
    if (digits.size() == firstDigit || digits.find_first_not_of(allowed, firstDigit) != std::string::npos) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, base);
    if (errno == ERANGE) return std::nullopt;
    if (base == 16) {
        if (value > 0xFFFFFFFFLL) return std::nullopt;
        return static_cast<int32_t>(static_cast<uint32_t>(value));
    }
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

// ---- Reads ---------------------------------------------------------------------

enum class ReadKind { String, Integer, Keys, Sections };

struct ReadCase {
    std::string name;
    std::string content;
    std::string section;
    std::string key;  // unused for Keys
    ReadKind kind = ReadKind::String;
    // A known, intended difference: what the program reads, and what the
    // system reads. Both empty: the two must agree.
    std::optional<std::string> ours = std::nullopt;
    std::optional<std::string> system = std::nullopt;
};

const char* const Default = "<default>";
constexpr int32_t IntegerDefault = -12345;

std::vector<ReadCase> readCases() {
    const std::string a2047(2047, 'a');
    std::vector<ReadCase> cases = {
        {"plain", "[S]\r\nk=v\r\n", "S", "k"},
        {"section case", "[OPera]\r\nCache=0\r\n", "opera", "CACHE"},
        {"blanks around name and value", "[S]\r\n  k \t=   v w  \r\n", "S", "k"},
        {"blanks inside brackets", "[ S ]\r\nk=v\r\n", "S", "k"},
        {"indented header", "   [S]\r\nk=v\r\n", "S", "k"},
        {"value after first equals", "[S]\r\nk=a=b=c\r\n", "S", "k"},
        {"double quotes", "[S]\r\nk=\"quoted\"\r\n", "S", "k"},
        {"single quotes", "[S]\r\nk='quoted'\r\n", "S", "k"},
        {"quotes inside blanks", "[S]\r\nk=  \" in \"  \r\n", "S", "k"},
        {"one pair only", "[S]\r\nk=\"\"x\"\"\r\n", "S", "k"},
        {"mismatched quotes", "[S]\r\nk=\"x'\r\n", "S", "k"},
        {"opening quote only", "[S]\r\nk=\"x\r\n", "S", "k"},
        {"closing quote only", "[S]\r\nk=x\"\r\n", "S", "k"},
        {"lone quote", "[S]\r\nk=\"\r\n", "S", "k"},
        {"empty quotes", "[S]\r\nk=\"\"\r\n", "S", "k"},
        {"inner quotes", "[S]\r\nk=a \"b\" c\r\n", "S", "k"},
        {"empty value", "[S]\r\nk=\r\n", "S", "k"},
        {"blank value", "[S]\r\nk=   \r\n", "S", "k"},
        {"missing key", "[S]\r\nother=1\r\n", "S", "k"},
        {"missing section", "[T]\r\nk=1\r\n", "S", "k"},
        {"key of the next section", "[S]\r\n[T]\r\nk=1\r\n", "S", "k"},
        {"duplicate key", "[S]\r\nk=first\r\nK=second\r\n", "S", "k"},
        {"duplicate section", "[S]\r\na=1\r\n[T]\r\n[s]\r\nk=2\r\n", "S", "k"},
        {"comment", "[S]\r\n;k=comment\r\nk=real\r\n", "S", "k"},
        {"indented comment", "[S]\r\n   ;k=comment\r\nk=real\r\n", "S", "k"},
        {"keys before any section", "k=loose\r\n[S]\r\n", "S", "k"},
        {"LF line ends", "[S]\nk=v\nj=w\n", "S", "j"},
        {"no final line end", "[S]\r\nk=v", "S", "k"},
        {"header without bracket", "[S]\r\n[T\r\nk=v\r\n", "S", "k"},
        {"text after the bracket", "[S] trailing\r\nk=v\r\n", "S", "k"},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF[S]\r\nk=caf\xC3\xA9\r\n", "S", "k"},
        {"tab inside value", "[S]\r\nk=a\tb\r\n", "S", "k"},
        {"value of 2047", "[S]\r\nk=" + a2047 + "\r\n", "S", "k"},
        {"value over 2047", "[S]\r\nk=" + a2047 + "bcd\r\n", "S", "k"},
        {"quoted value of 2046", "[S]\r\nk=\"" + std::string(2046, 'q') + "\"\r\n", "S", "k"},
        {"quoted value over 2047", "[S]\r\nk=\"" + a2047 + "bcd\"\r\n", "S", "k"},
        // The system cuts the copy first and then drops its last character as
        // if it were the closing quote; the program removes the quotes first.
        {"quoted value of 2047", "[S]\r\nk=\"" + std::string(2047, 'q') + "\"\r\n", "S", "k",
         ReadKind::String, std::string(2047, 'q'), std::string(2046, 'q')},
        {"quoted value of 2048", "[S]\r\nk=\"" + std::string(2048, 'q') + "\"\r\n", "S", "k"},
        // The system takes the bare line as the key (without a value); for the
        // program a line without "=" is no key.
        {"line without equals before the key", "[S]\r\nk\r\nk=real\r\n", "S", "k", ReadKind::String,
         "real", Default},
        // The system reads a file without a byte-order mark in the ANSI code
        // page; the program reads valid UTF-8 as UTF-8.
        {"UTF-8 without byte-order mark", "[S]\r\nk=caf\xC3\xA9\r\n", "S", "k", ReadKind::String,
         "caf\xC3\xA9", platform::ansiToUtf8("caf\xC3\xA9")},
        {"ANSI text", "[S]\r\nk=caf\xE9\r\n", "S", "k"},
        {"CR line ends", "[S]\rk=v\rj=w\r", "S", "j"},
        {"empty section name", "[]\r\nk=v\r\n[S]\r\nk=w\r\n", "S", "k"},
        {"bracket in the value of a header line", "[S]x]\r\nk=v\r\n", "S]x", "k"},
        // Keys lists.
        // The system puts an empty name into the list, which ends it there;
        // the program passes over a line without a name.
        {"keys with a nameless line", "[S]\r\na=1\r\n=x\r\nb=2\r\n", "S", "", ReadKind::Keys, "a|b|",
         "a|"},
        {"keys with a line without equals", "[S]\r\na=1\r\nbare\r\nb=2\r\n", "S", "", ReadKind::Keys},
        {"keys in order", "[S]\r\nb=1\r\na=2\r\nB=3\r\n[T]\r\nc=1\r\n", "s", "", ReadKind::Keys},
        {"keys skip comments and blanks", "[S]\r\n;x=1\r\n\r\n  k = 1 \r\n", "S", "", ReadKind::Keys},
        {"keys of a missing section", "[S]\r\nk=1\r\n", "T", "", ReadKind::Keys},
        {"keys of the first duplicate section", "[S]\r\na=1\r\n[s]\r\nb=2\r\n", "S", "", ReadKind::Keys},
    };
    // The 16,384-byte key-name buffer: 1638 names of 9 characters fill 16,380
    // bytes with their zeros; what comes after them shows the boundary.
    std::string bigSection = "[Big]\r\n";
    for (int i = 0; i < 1638; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "key%06d=v\r\n", i);
        bigSection += line;
    }
    const std::pair<const char*, const char*> boundaries[] = {
        {"fits exactly", "ab=1\r\nzz=1\r\n"},
        {"cut to the room left", "abcdefghijkl=1\r\nzz=1\r\n"},
        {"one character leaves two bytes", "a=1\r\nzz=1\r\n"},
        {"nothing after", ""},
    };
    for (const auto& [name, tail] : boundaries) {
        cases.push_back({std::string("key-name buffer: ") + name, bigSection + tail, "Big", "", ReadKind::Keys});
    }
    // Section names.
    cases.push_back({"section names", "k=1\r\n[IE]\r\n[ Firefox ]\r\n[OPera]\r\n[ie]\r\n", "", "",
                     ReadKind::Sections});
    // Integers: the program's reader against the system's string read plus the
    // integer rule.
    const char* integers[] = {"0",    "7",     "-7",    "+5",    "007",   "2147483647", "-2147483648",
                              "2147483648", "0x10", "0X1f", "$10", "$ff", "0xFFFFFFFF", "0x100000000",
                              "0x",   "$",     "0xg",   "-0x10", "-$10", "12abc",      "abc",
                              "1.5",  "1 2",   "",      "\"12\"", "' 0x1F '", "yes"};
    for (const char* text : integers) {
        cases.push_back({std::string("integer '") + text + "'",
                         std::string("[Miscellaneous]\r\nValue=") + text + "\r\n", "Miscellaneous", "Value",
                         ReadKind::Integer});
    }
    return cases;
}

std::string oursRead(const ReadCase& c, const std::string& path) {
    const settings::IniFile file(path);
    switch (c.kind) {
        case ReadKind::String: return file.readString(c.section, c.key, Default);
        case ReadKind::Integer: return std::to_string(file.readInteger(c.section, c.key, IntegerDefault));
        case ReadKind::Keys: return joined(file.readSectionKeys(c.section));
        case ReadKind::Sections: return joined(file.readSectionNames());
    }
    return {};
}

std::string systemRead(const ReadCase& c, const std::string& path) {
    switch (c.kind) {
        case ReadKind::String: return systemString(path, c.section, c.key, Default);
        case ReadKind::Integer:
            return std::to_string(referenceInteger(systemString(path, c.section, c.key, "")).value_or(IntegerDefault));
        case ReadKind::Keys: return joined(systemKeys(path, c.section));
        case ReadKind::Sections: return joined(systemSectionNames(path));
    }
    return {};
}

TEST(IniDifferential, ReadsAgreeWithTheSystem) {
    for (const ReadCase& c : readCases()) {
        SCOPED_TRACE("case: " + c.name);
        const auto [oursPath, systemPath] = scratch().pair(c.content);
        const std::string ours = oursRead(c, oursPath);
        const std::string system = systemRead(c, systemPath);
        if (c.ours || c.system) {
            EXPECT_EQ(ours, c.ours.value_or(system)) << "program side of a known difference";
            EXPECT_EQ(system, c.system.value_or(ours)) << "system side of a known difference";
        } else {
            EXPECT_EQ(ours, system);
        }
    }
}

// ---- Writes --------------------------------------------------------------------

// The line order of a file with the formatting the two sides may differ in
// taken out: blank lines, blanks at line ends, around the first "=" and
// inside section brackets.
std::string normalizedText(const std::optional<std::string>& bytes) {
    if (!bytes) return "<no file>";
    const auto trim = [](std::string text) {
        const char* blanks = " \t\r\n";
        text.erase(0, text.find_first_not_of(blanks) == std::string::npos ? text.size()
                                                                          : text.find_first_not_of(blanks));
        text.erase(text.find_last_not_of(blanks) + 1);
        return text;
    };
    std::string text = *bytes;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::string result;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        line = trim(line);
        if (line.empty()) continue;
        const size_t close = line.rfind(']');
        const size_t equals = line.find('=');
        if (line[0] == '[' && close != std::string::npos) {
            line = "[" + trim(line.substr(1, close - 1)) + "]";
        } else if (line[0] != ';' && equals != std::string::npos) {
            line = trim(line.substr(0, equals)) + "=" + trim(line.substr(equals + 1));
        }
        result += line + "\n";
    }
    return result;
}

struct WriteOp {
    std::string section;
    std::optional<std::string> key;  // nullopt: erase the section
    std::string value;
};

struct WriteCase {
    std::string name;
    std::optional<std::string> before;  // nullopt: no file
    std::vector<WriteOp> ops;
    // A known, intended difference: the normalized text of each side.
    std::optional<std::string> oursText = std::nullopt;
    std::optional<std::string> systemText = std::nullopt;
};

std::vector<WriteCase> writeCases() {
    return {
        {"in place", "[S]\r\na=1\r\nk=old\r\nb=2\r\n", {{"S", "k", "new"}}},
        {"in place keeps the spelling", "[S]\r\n  MyKey  =  old  \r\n", {{"s", "mykey", "new"}}},
        {"in place on the first occurrence", "[S]\r\nk=1\r\nk=2\r\n", {{"S", "k", "new"}}},
        {"appended before blank lines", "[A]\r\nx=1\r\n\r\n\r\n[B]\r\ny=2\r\n", {{"A", "z", "3"}}},
        {"appended after a trailing comment", "[A]\r\nx=1\r\n; note\r\n\r\n[B]\r\n", {{"A", "z", "3"}}},
        {"appended under an empty section's header", "[A]\r\n\r\n[B]\r\n", {{"A", "z", "3"}}},
        {"appended without a final line end", "[A]\r\nx=1", {{"A", "z", "3"}}},
        {"section case", "[opera]\r\nCache=1\r\n", {{"OPera", "Cookies", "0"}}},
        {"first occurrence of a section", "[A]\r\nx=1\r\n[B]\r\n[a]\r\nk=1\r\n", {{"A", "k", "2"}}},
        {"comment with the key's name", "[A]\r\n;k=old\r\n", {{"A", "k", "new"}}},
        // The system gives the bare line its value; for the program that line is
        // no key, so the key is added after it.
        {"line without equals", "[A]\r\nk\r\n", {{"A", "k", "new"}}, "[A]\nk\nk=new\n", "[A]\nk=new\n"},
        {"missing section appended", "[A]\r\nx=1\r\n\r\n", {{"OPera", "Cache", "1"}}},
        {"lines before the first section", "; settings\r\nloose=1\r\n[A]\r\n", {{"A", "k", "v"}}},
        {"missing file", std::nullopt, {{"IE", "Cache", "1"}}},
        {"empty file", "", {{"IE", "Cache", "1"}}},
        {"value with blanks and quotes", "[S]\r\n", {{"S", "k", "  \"spaced\"  "}}},
        {"dialog OK on a new file", std::nullopt,
         {{"IE", "Cache", "0"}, {"Firefox", "Cache", "1"}, {"IE", "History", "0"}, {"IE", "Cache", "1"}}},
        {"erase a middle section", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n; c\r\n\r\n[C]\r\nz=3\r\n",
         {{"b", std::nullopt, ""}}},
        {"erase the last section", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", {{"B", std::nullopt, ""}}},
        // The system erases the first occurrence only, after which the older
        // copy shows through; the program erases every occurrence.
        {"erase a section that occurs twice", "[B]\r\na=1\r\n[A]\r\n[ b ]\r\nc=2\r\n", {{"B", std::nullopt, ""}},
         "[A]\n", "[A]\n[b]\nc=2\n"},
        {"erase a missing section", "[A]\r\nx=1\r\n", {{"B", std::nullopt, ""}}},
        {"erase in a missing file", std::nullopt, {{"B", std::nullopt, ""}}},
        {"keep list rebuilt", "[IECookies]\r\n0=old1.txt\r\n1=old2.txt\r\n[IE]\r\nCache=1\r\n",
         {{"IECookies", std::nullopt, ""}, {"IECookies", "0", "kept.txt"}}},
    };
}

void applyOurs(const WriteOp& op, const std::string& path) {
    settings::IniFile file(path);
    if (op.key) {
        file.writeString(op.section, *op.key, op.value);
    } else {
        file.eraseSection(op.section);
    }
}

void applySystem(const WriteOp& op, const std::string& path) {
    const std::wstring key = op.key ? widen(*op.key) : std::wstring();
    WritePrivateProfileStringW(widen(op.section).c_str(), op.key ? key.c_str() : nullptr,
                               op.key ? widen(op.value).c_str() : nullptr, widen(path).c_str());
}

TEST(IniDifferential, WritesAgreeWithTheSystem) {
    for (const WriteCase& c : writeCases()) {
        SCOPED_TRACE("case: " + c.name);
        const auto [oursPath, systemPath] = scratch().pair(c.before);
        for (const WriteOp& op : c.ops) {
            applyOurs(op, oursPath);
            applySystem(op, systemPath);
        }
        const std::string oursText = normalizedText(readBytes(oursPath));
        const std::string systemText = normalizedText(readBytes(systemPath));
        if (c.oursText || c.systemText) {
            EXPECT_EQ(oursText, c.oursText.value_or(systemText)) << "program side of a known difference";
            EXPECT_EQ(systemText, c.systemText.value_or(oursText)) << "system side of a known difference";
            continue;
        }
        EXPECT_EQ(oursText, systemText);
        // What was written reads back the same on both sides.
        for (const WriteOp& op : c.ops) {
            if (!op.key) continue;
            EXPECT_EQ(settings::IniFile(oursPath).readString(op.section, *op.key, Default),
                      systemString(systemPath, op.section, *op.key, Default));
        }
    }
}

// ---- GetPrivateProfileInt ------------------------------------------------------

// The system's own integer read is not the settings reader's rule: it takes
// the leading digits of the text (C-style prefixes, no "$"). These cases pin
// how it differs; the program never uses it.
struct SystemIntCase {
    const char* stored;
    int32_t systemValue;  // GetPrivateProfileIntW, default IntegerDefault
    int32_t oursValue;    // IniFile::readInteger, same default
};

TEST(IniDifferential, GetPrivateProfileIntDiffersFromTheIntegerRule) {
    const SystemIntCase cases[] = {
        {"0", 0, 0},
        {"7", 7, 7},
        {"-7", -7, -7},
        {"+5", 5, 5},
        {"007", 7, 7},
        {"010", 10, 10},
        {" 7", 7, 7},
        {"\"12\"", 12, 12},
        {"2147483647", INT32_MAX, INT32_MAX},
        {"-2147483648", INT32_MIN, INT32_MIN},
        {"2147483648", INT32_MIN, IntegerDefault},
        {"4294967295", -1, IntegerDefault},
        {"4294967296", 0, IntegerDefault},
        {"0x10", 16, 16},
        {"0X1f", 0, 31},
        {"$10", 0, 16},
        {"0xFFFFFFFF", -1, -1},
        {"0x100000000", 0, IntegerDefault},
        {"0x", 0, IntegerDefault},
        {"$", 0, IntegerDefault},
        {"0xg", 0, IntegerDefault},
        {"-0x10", -16, IntegerDefault},
        {"0b101", 5, IntegerDefault},
        {"0o17", 15, IntegerDefault},
        {"12abc", 12, IntegerDefault},
        {"1.5", 1, IntegerDefault},
        {"1 2", 1, IntegerDefault},
        {"abc", 0, IntegerDefault},
        {"yes", 0, IntegerDefault},
        {"", IntegerDefault, IntegerDefault},
    };
    for (const SystemIntCase& c : cases) {
        SCOPED_TRACE(std::string("stored '") + c.stored + "'");
        const auto [oursPath, systemPath] = scratch().pair(std::string("[M]\r\nValue=") + c.stored + "\r\n");
        const auto system = static_cast<int32_t>(
            GetPrivateProfileIntW(L"M", L"Value", IntegerDefault, widen(systemPath).c_str()));
        EXPECT_EQ(system, c.systemValue);
        EXPECT_EQ(settings::IniFile(oursPath).readInteger("M", "Value", IntegerDefault), c.oursValue);
    }
}

}  // namespace
