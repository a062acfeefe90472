// The Internet Explorer erasers of the [IE] section (cache, history,
// cookies, typed addresses, index.dat files) and their helpers. They never
// shred: cache files and index.dat files are overwritten once with zeros,
// and the cache entries are deleted through the system.
#pragma once

#include <string>
#include <vector>

#include "platform/ui.h"

void EraseIECache(platform::ui::Memo& log);
// Throws platform::Error when the URL history object cannot be created.
void EraseIEHistory();
void EraseIECookies(const std::string& settingsPath, platform::ui::Memo& log);
// Throws platform::Error when a kept address cannot be written back.
void EraseIETypedUrls(const std::string& settingsPath, platform::ui::Memo& log);
void EraseIEIndexDat(platform::ui::Memo& log);

// Zero-fills every index.dat of the folder tree (see ie.cpp); never throws.
void WipeIndexDatTree(const std::string& folder, platform::ui::Memo& log);
// Overwrites the file with zeros over its length, flushes it, then sets its
// length to 0; the file stays. Gives up at a stop; never throws.
void ZeroAndTruncateFile(const std::string& path);

// The values of a keep-list section of the settings file, in file order.
std::vector<std::string> ReadKeepList(const std::string& settingsPath, const std::string& section);
