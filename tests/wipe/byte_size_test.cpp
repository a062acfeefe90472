// The byte-count text and the file count line of the erase log.
#include <gtest/gtest.h>

#include "wipe/byte_size.h"

namespace {

// One table row: a signed byte count and the exact text FormatByteSize must return for it.
struct SizeCase {
    int64_t bytes;
    const char* text;
};

class FormatByteSizeTable : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FormatByteSizeTable, Text) { EXPECT_EQ(FormatByteSize(GetParam().bytes), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Values, FormatByteSizeTable,
    ::testing::Values(SizeCase{0, "0 Byte"}, SizeCase{1, "1 Byte"}, SizeCase{2, "2 Bytes"},
                      SizeCase{1023, "1023 Bytes"}, SizeCase{-5, "-5 Bytes"}, SizeCase{-1, "-1 Bytes"},
                      SizeCase{INT64_MIN, "-9223372036854775808 Bytes"}, SizeCase{1024, "1.00 KB"},
                      SizeCase{1536, "1.50 KB"}, SizeCase{1152, "1.13 KB"},  // 1.125: half rounds up
                      SizeCase{1048575, "1024.00 KB"}, SizeCase{1048576, "1.00 MB"},
                      SizeCase{1073741823, "1024.00 MB"}, SizeCase{1073741824, "1.00 GB"},
                      SizeCase{5368709120 + 536870912, "5.50 GB"},
                      SizeCase{INT64_MAX, "8589934592.00 GB"}));

// The line always says "files were", even for one file. The size part reuses FormatByteSize, so
// 12800 / 1024 = 12.5 gives "12.50 KB".
TEST(FileCountLine, WordingStaysPlural) {
    EXPECT_EQ(FileCountLine(0, 0), "0 files were erased, 0 Byte hard disk space was released.");
    EXPECT_EQ(FileCountLine(1, 1), "1 files were erased, 1 Byte hard disk space was released.");
    EXPECT_EQ(FileCountLine(3, 12800), "3 files were erased, 12.50 KB hard disk space was released.");
}

}  // namespace
