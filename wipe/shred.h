// Secure deletion: the overwrite passes of the four wipe methods, the common
// finish (truncate, rename to one character, delete) and folder shredding.
// Every routine processes pending window messages between passes and gives up
// when StopRequested is set. Pass data and the pass frame: wipe/passes.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/ui.h"

// Picks the method routine by exact comparison of the method name: "DoD",
// "NSA", "Gutmann"; every other text runs `passes` random passes. True when
// the file was overwritten and is gone; false when nothing was erased (a
// stop, no file, a link or a further name of a hard-linked file removed by
// itself, a deletion that failed). Errors of opening or writing propagate.
bool ShredFile(const std::string& path, const std::string& method, int32_t passes);
bool ShredFileDoD(const std::string& path);
bool ShredFileNSA(const std::string& path);
bool ShredFileGutmann(const std::string& path);
bool ShredFileRandom(const std::string& path, int32_t passes);

// Truncates, renames to a free one-character name and deletes; never throws.
// A link, or a file that has further names, loses only this name and is not
// truncated. True when the file's data was truncated and the file is gone.
bool DeleteShreddedFile(const std::string& path);

// After the passes and the truncation, through the handle that ran them
// (opened with File::openForShredding), which it closes; path is the file's
// name: processes messages, gives up when StopRequested is set, renames and
// deletes. True when the file is gone.
bool RenameAndDeleteShreddedFile(platform::File& file, const std::string& path);

// The finish's rename: gives the file the name of its folder and the first
// character from "A" on (the backslash skipped) that names no existing file,
// and returns that name. A folder of that name does not count, so the search
// ends there and the rename fails. nullopt when the rename failed (or every
// code up to 0xFF is taken); the file then keeps its own name.
std::optional<std::string> RenameToOneCharacterName(const std::string& path);

// Shreds every file of the folder tree, counting each file that is really
// gone into EraseCounters.ItemFiles/ItemBytes and rewriting the log's last
// line with the running file count line, then removes the emptied folders.
// Links met on the way are removed themselves, never entered; folders whose
// name begins with a dot stay. A folder that is no full path below a drive's
// root (an empty or relative lookup result, "C:\") is left alone, and so is
// one that is itself a link. Never throws.
void ShredFolder(const std::string& folder, const std::string& method, int32_t passes,
                 platform::ui::Memo& log);

// The same walk over the folder's entries, keeping the folder itself (the
// temporary folder).
void ShredFolderContents(const std::string& folder, const std::string& method, int32_t passes,
                         platform::ui::Memo& log);

// True when nothing can be written to the drive's root folder. Throws
// platform::Error("Invalid drive specification") for a letter outside A-Z.
bool IsDriveReadOnly(char letter);
