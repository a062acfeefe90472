// The Opera erasers of the [OPera] section: the cache, cookie and history
// files of the Opera profile, shredded with the run's wipe method.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui.h"

// The profile folder, with a trailing backslash: %AppData%\Opera\Opera\profile
// when it holds opera6.ini, otherwise %ProgramFiles%\opera\profile unchecked. nullopt when the chosen candidate's variable gives no absolute
// path.
std::optional<std::string> FindOperaProfile();

void EraseOperaCache(const std::string& method, int32_t passes, platform::ui::Memo& log);
void EraseOperaCookies(const std::string& method, int32_t passes, platform::ui::Memo& log);
void EraseOperaHistory(const std::string& method, int32_t passes, platform::ui::Memo& log);
