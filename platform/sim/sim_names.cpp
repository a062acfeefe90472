// Name comparison of the simulated machine: Windows compares file and registry
// names by their upper-cased characters and matches listing wildcards.
#include <algorithm>

#include "platform/sim/sim_state.h"

namespace sim::detail {
namespace {

// Decodes one UTF-8 sequence; a malformed byte stands for itself.
char32_t nextCodePoint(const std::string& text, size_t& index) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(index);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length <= 1 || index + length > text.size()) {
        ++index;
        return lead;
    }
    char32_t value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(index + i) & 0xC0) != 0x80) {
            ++index;
            return lead;
        }
        value = (value << 6) | (byte(index + i) & 0x3F);
    }
    index += length;
    return value;
}

char32_t upcase(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    if (c < 0x80) return c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs letters as upper (even) and lower (odd),
        // except for the stretch 0x139..0x148 and 0x179..0x17E that is shifted by one.
        bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        bool lower = shifted ? (c % 2 == 0) : (c % 2 == 1);
        return lower ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    return c;
}

bool globMatch(const std::u32string& mask, size_t m, const std::u32string& name, size_t n) {
    while (m < mask.size()) {
        char32_t c = mask[m];
        if (c == U'*') {
            while (m < mask.size() && mask[m] == U'*') ++m;
            if (m == mask.size()) return true;
            for (size_t k = n; k <= name.size(); ++k)
                if (globMatch(mask, m, name, k)) return true;
            return false;
        }
        if (n == name.size()) return false;
        if (c != U'?' && c != name[n]) return false;
        ++m;
        ++n;
    }
    return n == name.size();
}

}  // namespace

std::u32string upcaseName(const std::string& name) {
    std::u32string result;
    result.reserve(name.size());
    for (size_t i = 0; i < name.size();) result.push_back(upcase(nextCodePoint(name, i)));
    return result;
}

bool equalNoCase(const std::string& a, const std::string& b) { return upcaseName(a) == upcaseName(b); }

bool CaseLess::operator()(const std::string& a, const std::string& b) const {
    return upcaseName(a) < upcaseName(b);
}

bool wildcardMatch(const std::string& mask, const std::string& name) {
    if (mask == "*" || mask == "*.*") return true;
    std::u32string upperMask = upcaseName(mask);
    std::u32string upperName = upcaseName(name);
    if (globMatch(upperMask, 0, upperName, 0)) return true;
    // "name.*" also matches the name without any extension, as on Windows.
    if (upperMask.size() >= 2 && upperMask.ends_with(U".*") &&
        upperName.find(U'.') == std::u32string::npos)
        return globMatch(upperMask.substr(0, upperMask.size() - 2), 0, upperName, 0);
    return false;
}

}  // namespace sim::detail
