// Byte-count text of the erase log and the drive washer.
#include "wipe/byte_size.h"

#include <cstdio>

namespace {

// value / unit with two decimals, the last one rounded half away from zero
// (value is positive here).
std::string twoDecimals(int64_t value, int64_t unit) {
    const int64_t whole = value / unit;
    const int64_t rest = value % unit;
    const int64_t hundredths = whole * 100 + (rest * 100 + unit / 2) / unit;
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(hundredths / 100),
                  static_cast<long long>(hundredths % 100));
    return text;
}

}  // namespace

std::string FormatByteSize(int64_t bytes) {
    constexpr int64_t KB = 1024, MB = KB * 1024, GB = MB * 1024;
    if (bytes == 0) return "0 Byte";
    if (bytes == 1) return "1 Byte";
    if (bytes < KB) return std::to_string(bytes) + " Bytes";
    if (bytes < MB) return twoDecimals(bytes, KB) + " KB";
    if (bytes < GB) return twoDecimals(bytes, MB) + " MB";
    return twoDecimals(bytes, GB) + " GB";
}

std::string FileCountLine(int64_t files, int64_t bytes) {
    return std::to_string(files) + " files were erased, " + FormatByteSize(bytes) + " hard disk space was released.";
}
