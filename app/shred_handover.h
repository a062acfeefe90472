// "Mirefold.exe /shred FILE...": the files go to the File Shredder window,
// of this copy or, when a copy already runs, of that copy (handed over with
// WM_COPYDATA). The run itself starts only when the user asks for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The tag of a hand-over ("QSHF"); data of other tags is not ours.
inline constexpr uint32_t kShredFilesTag = 0x51534846;

// True when the first argument is "/shred" (any letter case).
bool IsShredStart(const std::vector<std::string>& args);

// The arguments after "/shred" as full paths (a relative one is resolved
// against the current folder here, where it was meant); those that cannot
// be resolved are left out.
std::vector<std::string> ShredFileArguments(const std::vector<std::string>& args);

// The files as hand-over data: each path followed by a zero byte.
std::string PackShredFiles(const std::vector<std::string>& paths);
// The paths of hand-over data. It comes from another process: only full
// paths ("C:\...", "\\server\share\...") without control characters are
// taken; nullopt when the data named files and none of them could be taken.
// Empty data asks for the window alone (an empty list).
std::optional<std::vector<std::string>> UnpackShredFiles(const std::string& data);

// Hands the files to the main window of the running copy; true when it
// took them.
bool HandShredFilesToRunningCopy(const std::vector<std::string>& paths);
