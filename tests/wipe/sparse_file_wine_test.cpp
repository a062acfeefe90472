// Under Wine: a sparse file of 4 GiB + 10 bytes keeps its length through
// every DoD pass (the 64-bit length is read and covered whole) until the
// truncation that ends them, and the finish removes it. The file goes to
// /dev/shm when it has room, so the
// 12 GiB of pass data do not hit the disk.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "wipe/passes.h"
#include "wipe/shred.h"

namespace {

constexpr int64_t kLength = (int64_t{4} << 30) + 10;

std::string scratchFolder() {
    ULARGE_INTEGER available{};
    if (GetDiskFreeSpaceExW(L"Z:\\dev\\shm\\", &available, nullptr, nullptr) &&
        available.QuadPart > uint64_t(kLength) + (uint64_t{1} << 30))
        return "Z:\\dev\\shm\\";
    return platform::tempFolderPath();
}

// Removes the 4 GiB file also when an assertion ends the test early.
struct ScratchFile {
    std::string path = scratchFolder() + "quillmoor-sparse-" + std::to_string(GetCurrentProcessId());
    ~ScratchFile() { platform::deleteFile(path); }
};

TEST(SparseFileUnderWine, FourGibibytesAndTenBytesKeepTheirLengthThroughEveryPass) {
    const ScratchFile scratch;
    const std::string& path = scratch.path;
    {
        platform::File file = platform::File::createNew(path);
        file.setLength(kLength);
        file.close();
    }
    auto lengthNow = [&] {
        platform::File file = platform::File::openReadWrite(path);
        return file.size();
    };

    std::vector<int64_t> lengthBeforePass;
    const bool noStop = false;
    platform::File truncated;
    const auto result = wipe::RunWipePasses(path, wipe::PassSequence("DoD", 0), noStop,
                                            [&](int, int) { lengthBeforePass.push_back(lengthNow()); }, &truncated);
    ASSERT_EQ(result, wipe::PassRunResult::Completed);
    EXPECT_EQ(lengthBeforePass, (std::vector<int64_t>{kLength, kLength, kLength}));
    EXPECT_EQ(lengthNow(), 0) << "the completed passes end with the truncation";

    EXPECT_TRUE(RenameAndDeleteShreddedFile(truncated, path));
    EXPECT_FALSE(platform::fileExists(path));
}

}  // namespace
