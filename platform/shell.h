// Shell services: opening documents and links, the Recycle Bin, the clipboard.
#pragma once

#include <string>

namespace platform {

inline constexpr int SwShowNormal = 1;

// ShellExecute; the result is not reported (the shell tells the user itself).
void shellExecute(void* ownerWindow, const std::string& verb, const std::string& file,
                  const std::string& parameters, const std::string& folder, int showCommand);

enum class RecycleBinResult { LibraryMissing, FunctionMissing, Emptied, Failed };

// Loads "Shell32.dll" at run time, looks up "SHEmptyRecycleBinA" and calls it
// for the bins of all drives with no confirmation, progress window or sound.
RecycleBinResult emptyRecycleBin();

// Opens, empties and closes the clipboard; throws platform::Error when the
// clipboard cannot be opened (another program holds it) or emptied.
void emptyClipboard();

}  // namespace platform
