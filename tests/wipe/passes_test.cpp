// Pass data of the wipe methods and the pass writer: the tables, the
// dispatch on the method name, pattern phase and random continuation across
// the writer's chunks, and the file length kept.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/sim/sim.h"
#include "tests/wipe/wipe_reference.h"
#include "wipe/passes.h"

namespace {

using wipe::PassKind;
using wipe::WipeMethodKind;

// Turns a pass into short text so a table mismatch prints readably: R, F with its byte, or P with
// three bytes; "P XX XX XX" fits in 16 chars.
std::string describe(const wipe::PassData& pass) {
    char text[16];
    switch (pass.kind) {
        case PassKind::Random: return "R";
        case PassKind::Fixed: std::snprintf(text, sizeof text, "F %02X", pass.bytes[0]); return text;
        case PassKind::Pattern:
            std::snprintf(text, sizeof text, "P %02X %02X %02X", pass.bytes[0], pass.bytes[1], pass.bytes[2]);
            return text;
    }
    return "?";
}

// Same text for a reference pass; any kind other than 'R' or 'F' counts as a pattern.
std::string describe(const wipe_reference::Pass& pass) {
    wipe::PassData data;
    data.kind = pass.kind == 'R' ? PassKind::Random : pass.kind == 'F' ? PassKind::Fixed : PassKind::Pattern;
    data.bytes[0] = pass.p0;
    data.bytes[1] = pass.p1;
    data.bytes[2] = pass.p2;
    return describe(data);
}

std::vector<std::string> describeSequence(const wipe::PassSequence& sequence) {
    std::vector<std::string> lines;
    for (int i = 0; i < sequence.count(); ++i) lines.push_back(describe(sequence[i]));
    return lines;
}

std::vector<std::string> describeReference(const std::vector<wipe_reference::Pass>& passes) {
    std::vector<std::string> lines;
    for (const auto& pass : passes) lines.push_back(describe(pass));
    return lines;
}

TEST(PassTables, EachMethodMatchesItsPublishedTable) {
    // The table methods ignore the pass count, so 9 does not change their length.
    EXPECT_EQ(describeSequence(wipe::PassSequence("DoD", 9)), describeReference(wipe_reference::dod()));
    EXPECT_EQ(describeSequence(wipe::PassSequence("NSA", 9)), describeReference(wipe_reference::nsa()));
    EXPECT_EQ(describeSequence(wipe::PassSequence("Gutmann", 9)), describeReference(wipe_reference::gutmann()));
    EXPECT_EQ(wipe::PassSequence("Gutmann", 9)[9 + 15].bytes[0], 0xFF);  // pass 25
}

// One dispatch case: the name and pass count given, and the kind and number of passes expected.
struct DispatchCase {
    const char* method;
    int32_t passes;
    WipeMethodKind kind;
    int count;
};

class MethodDispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(MethodDispatch, ExactNamesPickTheirTableEverythingElseIsRandom) {
    const DispatchCase c = GetParam();
    const wipe::PassSequence sequence(c.method, c.passes);
    EXPECT_EQ(sequence.kind(), c.kind);
    EXPECT_EQ(sequence.count(), c.count);
    // For random cases every pass must be random.
    for (int i = 0; i < sequence.count() && c.kind == WipeMethodKind::Random; ++i) {
        EXPECT_EQ(sequence[i].kind, PassKind::Random);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, MethodDispatch,
    ::testing::Values(DispatchCase{"DoD", 2, WipeMethodKind::DoD, 3}, DispatchCase{"NSA", 2, WipeMethodKind::NSA, 7},
                      DispatchCase{"Gutmann", 2, WipeMethodKind::Gutmann, 35},
                      DispatchCase{"gutmann", 2, WipeMethodKind::Random, 2},
                      DispatchCase{"DOD", 4, WipeMethodKind::Random, 4},
                      DispatchCase{"Random", 3, WipeMethodKind::Random, 3},
                      DispatchCase{"", 1, WipeMethodKind::Random, 1},
                      DispatchCase{"Gutmann ", 5, WipeMethodKind::Random, 5},
                      DispatchCase{"Random", 0, WipeMethodKind::Random, 0},
                      DispatchCase{"Random", -7, WipeMethodKind::Random, 0}));

TEST(FillPassData, PatternKeepsItsPhaseAtAnyOffset) {
    const wipe::PassData pass = wipe::PassSequence("Gutmann", 0)[6];  // 92 49 24
    // A fresh generator with state 0; a pattern pass must leave it at 0.
    WipeRandomGenerator unused;
    // Offsets across the 3-byte period and past 1 MiB; 1048576 % 3 is 1, so at 1048577 the first
    // byte is bytes[2].
    for (int64_t offset : {0, 1, 2, 3, 4, 1048576, 1048577}) {
        uint8_t out[7];
        wipe::FillPassData(pass, offset, out, sizeof out, unused);
        for (size_t i = 0; i < sizeof out; ++i) {
            // The phase depends on the file offset alone, not on where the buffer starts.
            const uint8_t expected = pass.bytes[(offset + static_cast<int64_t>(i)) % 3];
            ASSERT_EQ(out[i], expected) << "offset " << offset << " + " << i;
        }
    }
    EXPECT_EQ(unused.state(), 0u) << "a pattern pass draws no random bytes";
}

class PassWriterTest : public ::testing::Test {
protected:
    // Each test starts on an empty simulated machine.
    void SetUp() override { sim::reset(); }
};

// Lengths around the writer's chunk size: the pattern phase and the random
// sequence must run on unbroken from chunk to chunk, and the last chunk must
// be cut to the file's length.
TEST_F(PassWriterTest, WholePassesAcrossChunkBoundaries) {
    // Empty, one byte, five bytes, one short of and one past a chunk, and two chunks plus two.
    const size_t lengths[] = {0, 1, 5, wipe::PassChunkSize - 1, wipe::PassChunkSize + 1, 2 * wipe::PassChunkSize + 2};
    const wipe::PassSequence gutmann("Gutmann", 0);
    for (size_t length : lengths) {
        for (int passIndex : {0, 4, 6, 7, 8}) {  // random, fixed 55, the three patterns
            const std::string path = "C:\\Temp\\chunks.bin";
            // The file is rewritten for each case; the writer must keep its length.
            sim::writeFile(path, std::string(length, 'x'));
            // The reference starts from the generator's state before the pass, so random bytes can
            // be compared.
            const uint32_t before = WipeRandom.state();
            wipe::PassWriter writer;
            writer.write(path, gutmann[passIndex]);

            wipe_reference::Lcg reference{before};
            const std::string expected =
                wipe_reference::passContent(wipe_reference::gutmann()[passIndex], length, reference);
            const auto content = sim::fileContent(path);
            ASSERT_TRUE(content.has_value());
            ASSERT_EQ(content->size(), length) << "the length never changes";
            ASSERT_TRUE(*content == expected) << "length " << length << ", pass " << passIndex + 1;
            EXPECT_EQ(WipeRandom.state(), reference.state) << "random bytes drawn: exactly one per offset";
        }
    }
}

TEST_F(PassWriterTest, OneWriterServesSeveralFilesAndSizes) {
    // One writer is reused, so it must not carry phase or size from one file to the next.
    wipe::PassWriter writer;
    const wipe::PassData pattern = wipe::PassSequence("Gutmann", 0)[28];  // 6D B6 DB
    sim::writeFile("C:\\Temp\\big", std::string(wipe::PassChunkSize + 4, 'x'));
    sim::writeFile("C:\\Temp\\small", std::string(4, 'x'));
    writer.write("C:\\Temp\\big", pattern);
    writer.write("C:\\Temp\\small", pattern);
    // The small file starts again at phase 0.
    EXPECT_EQ(sim::fileContent("C:\\Temp\\small"), std::string("\x6D\xB6\xDB\x6D"));
    // The big file's tail begins with bytes[1], so the chunk size leaves 1 modulo 3 and the phase
    // ran on across the chunk.
    EXPECT_EQ(sim::fileContent("C:\\Temp\\big")->substr(wipe::PassChunkSize), std::string("\xB6\xDB\x6D\xB6"));
}

// Offsets and lengths are 64-bit: a file past 4 GiB is covered to its last
// byte and keeps its length. (A fixed pass, which the sim keeps sparse.)
TEST_F(PassWriterTest, FileOfFourGibibytesAndTenBytesIsCoveredWhole) {
    const std::string path = "C:\\Temp\\huge.bin";
    // 4 GiB plus 10 bytes, beyond what 32 bits hold.
    const int64_t length = (int64_t{4} << 30) + 10;
    {
        sim::writeFile(path, "");
        platform::File file = platform::File::openReadWrite(path);
        // The length is set without writing data.
        file.setLength(length);
        file.close();
    }
    wipe::PassWriter writer;
    writer.write(path, wipe::PassSequence("NSA", 0)[1]);  // fixed FF

    platform::File file = platform::File::openReadWrite(path);
    EXPECT_EQ(file.size(), length);
    // The first bytes, the 10 bytes across the 4 GiB mark, and the last 10.
    for (int64_t offset : {int64_t{0}, (int64_t{4} << 30) - 1, length - 10}) {
        char bytes[10] = {};
        file.seek(offset);
        ASSERT_EQ(file.read(bytes, sizeof bytes), sizeof bytes);
        EXPECT_EQ(std::string(bytes, sizeof bytes), std::string(10, '\xFF')) << "offset " << offset;
    }
    file.close();
}

TEST_F(PassWriterTest, MissingOrLockedFileThrows) {
    wipe::PassWriter writer;
    const wipe::PassData random = wipe::PassSequence("Random", 1)[0];
    // A missing path throws.
    EXPECT_THROW(writer.write("C:\\Temp\\missing", random), platform::Error);
    sim::writeFile("C:\\Temp\\locked", "abc");
    sim::setFileLocked("C:\\Temp\\locked", true);
    const uint32_t before = WipeRandom.state();
    EXPECT_THROW(writer.write("C:\\Temp\\locked", random), platform::Error);
    // For the locked file the open fails before any random byte is drawn, and its data stays.
    EXPECT_EQ(WipeRandom.state(), before);
    sim::setFileLocked("C:\\Temp\\locked", false);
    EXPECT_EQ(sim::fileContent("C:\\Temp\\locked"), std::string("abc"));
}

}  // namespace
