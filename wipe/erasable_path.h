// Which paths destructive work may act on. A folder that a lookup or an
// expansion gives is used only when it is a full path below a drive's root:
// an empty result once turned into "\*.*", the root of the current drive.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// True for a full path: a drive letter, a colon and a backslash ("C:\..."),
// or a UNC path ("\\server\share..."). "C:x", "\x" and "x" are relative to a
// current folder or drive and give false.
bool IsAbsolutePath(const std::string& path);

// True for the root folder of a drive or share: "C:\", "\\server\share\"
// (trailing backslashes optional).
bool IsDriveRoot(const std::string& path);

// When the path is a link (junction, mount point, symbolic link: a reparse
// point), removes the link itself and returns true; what it points to is
// never touched. attributes are the path's, as just read.
bool RemoveIfLink(const std::string& path, uint32_t attributes);

// The looked-up folder without trailing backslashes when it is a full path
// below a drive's root; nullopt for an empty, relative or root result.
std::optional<std::string> ErasableFolder(const std::string& lookedUp);
