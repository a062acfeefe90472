// Which paths destructive work may act on: only full paths below a drive's
// root, whatever a lookup or an expansion gave.
#include "wipe/erasable_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct PathCase {
    const char* path;
    bool absolute;
    bool root;
    std::optional<std::string> erasable;
};

const PathCase Cases[] = {
    {"", false, false, std::nullopt},                        // a failed lookup
    {"\\", false, false, std::nullopt},                      // root of the current drive
    {"\\Temp", false, false, std::nullopt},                  // relative to the current drive
    {"Temp\\", false, false, std::nullopt},                  // relative to the current folder
    {"C:", false, true, std::nullopt},
    {"C:Temp", false, false, std::nullopt},                  // relative to C:'s current folder
    {"C:\\", true, true, std::nullopt},
    {"c:\\\\", true, true, std::nullopt},
    {"C:\\Temp", true, false, "C:\\Temp"},
    {"C:\\Temp\\", true, false, "C:\\Temp"},
    {"C:\\Temp\\..", true, false, std::nullopt},             // leads back to the root
    {"C:\\Temp\\.\\x", true, false, std::nullopt},
    {"C:\\Temp\\.cache", true, false, "C:\\Temp\\.cache"},   // a dot name is no dot part
    {"\\\\server\\share", true, true, std::nullopt},
    {"\\\\server\\share\\", true, true, std::nullopt},
    {"\\\\server\\share\\Temp", true, false, "\\\\server\\share\\Temp"},
    {"\\\\server", false, false, std::nullopt},
    {"\\\\\\x", false, false, std::nullopt},
    {"1:\\Temp", false, false, std::nullopt},
};

TEST(ErasablePath, TableOfLookupResults) {
    for (const PathCase& c : Cases) {
        SCOPED_TRACE(std::string("path \"") + c.path + "\"");
        EXPECT_EQ(IsAbsolutePath(c.path), c.absolute);
        EXPECT_EQ(IsDriveRoot(c.path), c.root);
        EXPECT_EQ(ErasableFolder(c.path), c.erasable);
    }
}

}  // namespace
