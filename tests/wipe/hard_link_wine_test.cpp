// Under Wine: a file with a second name (a real hard link) loses only the
// name that is shredded; the data stays whole under the other name.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/program_state.h"
#include "platform/files.h"
#include "platform/ui.h"
#include "wipe/shred.h"

namespace {

// Gives "<missing>" when the file cannot be read, so a lost original shows as a text mismatch.
std::string readText(const std::string& path) { return platform::readWholeFile(path).value_or("<missing>"); }

TEST(HardLinkUnderWine, ShreddingOneNameLeavesTheOtherNamesData) {
    const std::string folder = platform::tempFolderPath() + "quillmoor-hardlink";
    platform::createDirectory(folder);
    // The original lies outside the shredded folder, the alias inside it.
    const std::string original = platform::tempFolderPath() + "quillmoor-hardlink-original.doc";
    const std::string alias = folder + "\\alias.tmp";
    {
        platform::File file = platform::File::createNew(original);
        file.write("the only copy", 13);
        file.close();
    }
    // alias becomes a second name for the original's data; the link count of 2 below confirms it.
    ASSERT_TRUE(CreateHardLinkW(std::wstring(alias.begin(), alias.end()).c_str(),
                                std::wstring(original.begin(), original.end()).c_str(), nullptr));
    {
        platform::File file = platform::File::openReadWrite(original);
        EXPECT_EQ(file.linkCount(), 2u);
    }

    platform::ui::Window window{{"log", 10, 10}};
    platform::ui::Memo log{window, {0, 0, 10, 10}};
    // Counters are reset so ItemFiles counts only this walk.
    EraseCounters = EraseCountersData{};
    ShredFolderContents(folder, "Gutmann", 2, log);

    EXPECT_FALSE(platform::fileExists(alias));
    EXPECT_EQ(readText(original), "the only copy");
    // The alias name is removed but not counted as an erased file.
    EXPECT_EQ(EraseCounters.ItemFiles, 0);
    // Removes what the test made.
    platform::deleteFile(original);
    platform::removeDirectory(folder);
}

}  // namespace
