// What the browser erasers share: folders from lookups that must give an
// absolute path, the profile walk that never enters a link, and the
// shredding of one target file or of a listing's files with the item's
// running count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"

std::string WithTrailingBackslash(std::string path);

// The expansion of an environment string ("%AppData%") as a folder with a
// trailing backslash; nullopt when the expansion fails or gives no full path
// below a drive's root (an unset variable stays "%AppData%", an empty one
// gives "").
std::optional<std::string> ExpandedFolder(const std::string& text);

// A shell special folder (CSIDL_...) with a trailing backslash; nullopt when
// the lookup fails or gives no full path below a drive's root.
std::optional<std::string> SpecialFolder(int csidl);

// True when something exists at the path and is a junction or symbolic link.
bool IsLink(const std::string& path);
// True for an existing folder that is no link.
bool IsPlainFolder(const std::string& path);

// The subfolders of a folder (full paths, no trailing backslash) whose name
// does not begin with a dot, in listing order. Links are passed over: a
// profile that is a junction is never entered.
std::vector<std::string> SubfoldersOf(const std::string& folder);

// Sets ItemFiles and ItemBytes to 0 / adds them to RunFiles and RunBytes.
void ResetItemFileCounts();
void HandItemFileCountsToRun();

// How a fixed-name target's length is read (by opening it for reading and
// writing): guarded, a file that cannot be opened is passed over; unguarded,
// the error goes on to the erase run and ends it.
enum class LengthRead { Guarded, Unguarded };

// Shreds the file at the path if one is there. The file counts into
// ItemFiles/ItemBytes (with the length read before shredding) only when
// ShredFile reports it gone; the log's last line becomes the file count line
// after every shredding that did not fail. A link is deleted as a link, and
// a further name of a hard-linked file loses only this name: neither is
// counted. Shredding errors are swallowed.
void ShredTargetFile(const std::string& path, LengthRead lengthRead, const std::string& method, int32_t passes,
                     platform::ui::Memo& log);

// Shreds the files (not the folders) that folder\mask lists, with the sizes
// the listing gives, counted as ShredTargetFile counts. Nothing when the
// folder cannot be listed.
void ShredListedFiles(const std::string& folder, const std::string& mask, const std::string& method,
                      int32_t passes, platform::ui::Memo& log);
