// The browser-facing platform functions checked against the sim and against
// Windows: environment strings, the special folders the index.dat item
// needs, the process snapshot, the end codes of the URL cache walk.
#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/inet.h"
#include "platform/process.h"
#include "platform/system.h"

using namespace platform;

namespace {

bool isAbsolute(const std::string& path) { return path.size() >= 3 && path[1] == ':' && path[2] == '\\'; }

// Variable names match in any case, as %APPDATA% shows, text around them is kept, and an unset
// variable or a lone percent sign is left untouched.
TEST(BrowserStoresContract, EnvironmentStringsExpandSetVariablesOnly) {
    const auto appData = expandEnvironmentStrings("%AppData%");
    ASSERT_TRUE(appData.has_value());
    EXPECT_TRUE(isAbsolute(*appData)) << *appData;
    EXPECT_EQ(expandEnvironmentStrings("<%APPDATA%>"), "<" + *appData + ">");
    EXPECT_EQ(expandEnvironmentStrings("%QuillmoorNotSet%\\x"), "%QuillmoorNotSet%\\x");
    EXPECT_EQ(expandEnvironmentStrings("100%"), "100%");
}

TEST(BrowserStoresContract, CacheAndHistoryFoldersAreAbsolute) {
    // Both folders come back absolute and, unlike tempFolderPath, without a trailing backslash.
    for (int csidl : {CsidlInternetCache, CsidlHistory}) {
        const auto folder = specialFolderPath(csidl);
        ASSERT_TRUE(folder.has_value()) << csidl;
        EXPECT_TRUE(isAbsolute(*folder)) << *folder;
        EXPECT_NE(folder->back(), '\\') << *folder;
    }
}

TEST(BrowserStoresContract, SnapshotHoldsTheProgramItself) {
    const auto processes = processSnapshot();
    ASSERT_TRUE(processes.has_value());
    bool found = false;
    for (const auto& process : *processes) found = found || process.id == currentProcessId();
    EXPECT_TRUE(found);
    EXPECT_FALSE(terminateProcess(0xFFFFFFF0u, 0));
}

TEST(BrowserStoresContract, CacheWalkEndsWithNoMoreItemsAndUnknownEntriesAreNotDeleted) {
    UrlCacheWalk walk;
    UrlCacheEntry entry;
    int steps = 0;
    // The cap of 100000 steps keeps the loop finite should the walk never report End; once ended,
    // a further next call reports End again.
    while (walk.next(entry) != UrlCacheWalk::Step::End && ++steps < 100000) {}
    EXPECT_EQ(walk.endCode(), 259u);
    EXPECT_EQ(walk.next(entry), UrlCacheWalk::Step::End);
    // Deleting an address that is not in the cache fails and sets FileNotFound.
    EXPECT_FALSE(deleteUrlCacheEntry("http://quillmoor.invalid/never-cached"));
    EXPECT_EQ(lastError(), win_error::FileNotFound);
}

}  // namespace
