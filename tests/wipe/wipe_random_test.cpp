// The wipe generator: its first bytes, and the bulk fill giving the same
// sequence as one byte at a time from any state and for any length.
#include <gtest/gtest.h>

#include <vector>

#include "tests/wipe/wipe_reference.h"
#include "wipe/wipe_random.h"

namespace {

TEST(WipeRandom, FirstBytesOfARun) {
    WipeRandomGenerator fresh;
    const std::vector<uint8_t> expected{0x00, 0x08, 0xDC, 0x33, 0x45, 0xAB};
    std::vector<uint8_t> drawn;
    for (size_t i = 0; i < expected.size(); ++i) drawn.push_back(fresh.next());
    EXPECT_EQ(drawn, expected);
}

// Read while the test program starts, before any test has drawn a byte.
const uint32_t ProcessStateAtStart = WipeRandom.state();

TEST(WipeRandom, ProcessGeneratorStartsAtStateZero) {
    EXPECT_EQ(ProcessStateAtStart, 0u);
    WipeRandomGenerator copy(ProcessStateAtStart);
    EXPECT_EQ(copy.next(), 0x00);
    EXPECT_EQ(copy.next(), 0x08);
    EXPECT_EQ(copy.next(), 0xDC);
}

struct FillCase {
    uint32_t state;
    size_t length;
};

class WipeRandomFill : public ::testing::TestWithParam<FillCase> {};

// Every path the processor offers, and the automatic choice, must give the
// reference sequence and leave the state where one-at-a-time would.
TEST_P(WipeRandomFill, SameBytesAndStateAsOneAtATime) {
    using Path = WipeRandomGenerator::FillPath;
    const FillCase c = GetParam();
    wipe_reference::Lcg reference{c.state};
    std::vector<uint8_t> expected(c.length);
    for (auto& byte : expected) byte = reference.next();

    for (int path = -1; path <= static_cast<int>(Path::Portable); ++path) {
        WipeRandomGenerator generator(c.state);
        std::vector<uint8_t> filled(c.length + 1, 0xEE);
        if (path < 0) generator.fill(filled.data(), c.length);
        else if (!generator.fillUsing(static_cast<Path>(path), filled.data(), c.length)) continue;
        EXPECT_EQ(std::vector<uint8_t>(filled.begin(), filled.begin() + c.length), expected) << "path " << path;
        EXPECT_EQ(filled[c.length], 0xEE) << "wrote past the end, path " << path;
        EXPECT_EQ(generator.state(), reference.state) << "path " << path;
    }
}

TEST(WipeRandom, VectorPathsOfThisProcessor) {
    WipeRandomGenerator generator;
    uint8_t bytes[64];
#if defined(__x86_64__)
    EXPECT_TRUE(generator.fillUsing(WipeRandomGenerator::FillPath::Sse2, bytes, sizeof bytes));
#endif
    EXPECT_TRUE(generator.fillUsing(WipeRandomGenerator::FillPath::Portable, bytes, sizeof bytes));
}

INSTANTIATE_TEST_SUITE_P(Lengths, WipeRandomFill,
                         ::testing::Values(FillCase{0, 0}, FillCase{0, 1}, FillCase{0, 15}, FillCase{0, 16},
                                           FillCase{0, 17}, FillCase{0, 31}, FillCase{0, 32}, FillCase{0, 33},
                                           FillCase{0, 1000}, FillCase{0x12345678, 4099},
                                           FillCase{0xFFFFFFFF, 65536 + 7}, FillCase{0x80000000, 1 << 20}));

TEST(WipeRandom, ConsecutiveFillsContinueTheSequence) {
    WipeRandomGenerator pieces;
    std::vector<uint8_t> joined(1000 + 5 + 2040 + 1);
    pieces.fill(joined.data(), 1000);
    pieces.fill(joined.data() + 1000, 5);
    pieces.fill(joined.data() + 1005, 2040);
    joined.back() = pieces.next();

    wipe_reference::Lcg reference;
    for (size_t i = 0; i < joined.size(); ++i) ASSERT_EQ(joined[i], reference.next()) << "offset " << i;
}

}  // namespace
