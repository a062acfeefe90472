// The user's SID text and its registry value for the helper service.
#include "app/user_sid.h"

#include <cstdint>
#include <cstdio>

#include "platform/registry.h"

namespace {

std::string AuthorityText(const std::array<uint8_t, 6>& authority) {
    // Either high byte non-zero: all six bytes as lowercase hex, such as "0x010000000005".
    if (authority[0] != 0 || authority[1] != 0) {
        std::string text = "0x";
        char digits[3];
        for (uint8_t byte : authority) {
            std::snprintf(digits, sizeof digits, "%02x", byte);
            text += digits;
        }
        return text;
    }
    uint32_t value = 0;
    // Bytes 2 to 5 in big-endian order fill exactly 32 bits; {0,0,0,0,0,5} gives "5".
    for (size_t i = 2; i < authority.size(); ++i) value = (value << 8) | authority[i];
    return std::to_string(value);
}

}  // namespace

std::string SidText(const platform::Sid& sid) {
    // The revision is always written as 1.
    std::string text = "S-1-" + AuthorityText(sid.authority);
    // Authority 5 with sub-authorities 21 and 1000 gives "S-1-5-21-1000".
    for (uint32_t subAuthority : sid.subAuthorities) text += "-" + std::to_string(subAuthority);
    return text;
}

void StoreUserSid() {
    std::optional<platform::Sid> sid = platform::processUserSid();
    // A missing user or key ends the call silently.
    if (!sid) return;
    auto key = platform::RegKey::create(platform::RegRoot::LocalMachine, kSidKeyPath);
    if (!key) return;
    key->writeString(kSidValueName, SidText(*sid));
}
