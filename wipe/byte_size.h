// Byte-count text of the erase log and the drive washer, and the log's
// file count line built from it.
#pragma once

#include <cstdint>
#include <string>

// "0 Byte", "1 Byte", "N Bytes" below 1024, else KB, MB or GB (powers of
// 1024) with two decimals.
std::string FormatByteSize(int64_t bytes);

// "<files> files were erased, <size> hard disk space was released."
std::string FileCountLine(int64_t files, int64_t bytes);
