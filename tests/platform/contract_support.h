// Helpers of the platform contract tests: a scratch folder under the
// temporary folder and a scratch registry key, removed again after each test.
// Built natively (sim) and with mingw (Windows under Wine), so only the
// platform headers are used here.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/registry.h"

namespace contract {

// Removes a folder tree (plain files and folders only).
inline void removeTree(const std::string& folder) {
    if (auto entries = platform::listFiles(folder + "\\*.*")) {
        for (const auto& entry : *entries) {
            if (entry.name == "." || entry.name == "..") continue;
            std::string path = folder + "\\" + entry.name;
            platform::setFileAttributes(path, platform::attr::Normal);
            if (entry.isDirectory() && !entry.isReparsePoint()) removeTree(path);
            else if (entry.isDirectory()) platform::removeDirectory(path);
            else platform::deleteFile(path);
        }
    }
    platform::removeDirectory(folder);
}

// A fresh folder below the temporary folder, named after the test.
inline std::string makeScratchFolder(const std::string& name) {
    std::string folder = platform::tempFolderPath() + "QuillmoorContract-" + name;
    removeTree(folder);  // what an interrupted earlier run left behind
    platform::createDirectory(folder);
    return folder;
}

// Wine keeps the read-only attribute as Unix permissions, which do not bind
// the root user: run by root, it opens read-only files for writing.
inline bool readOnlyIgnoredWhenOpening() {
    const char* wineUser = std::getenv("WINEUSERNAME");
    return wineUser && std::string(wineUser) == "root";
}

inline const std::string RegistryTestKey = "Software\\QuillmoorContractTest";

inline void removeKeyTree(platform::RegRoot root, const std::string& path) {
    if (auto key = platform::RegKey::open(root, path))
        for (const auto& name : key->subkeyNames()) removeKeyTree(root, path + "\\" + name);
    platform::deleteRegKey(root, path);
}

inline void writeText(const std::string& path, const std::string& text) {
    auto file = platform::File::createNew(path);
    file.write(text.data(), text.size());
    file.close();
}

}  // namespace contract
