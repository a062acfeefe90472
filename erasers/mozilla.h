// The Firefox and Netscape erasers of the [Firefox] and [Netscape] sections:
// they walk the browser's profiles and shred its files there with the run's
// wipe method. The two AutoFormData items are each a pair that shares one
// count: the first routine resets it, the second hands it to the run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui.h"

void EraseFirefoxCache(const std::string& method, int32_t passes, platform::ui::Memo& log);
void EraseFirefoxCookies(const std::string& method, int32_t passes, platform::ui::Memo& log);
void EraseFirefoxFormHistory(const std::string& method, int32_t passes, platform::ui::Memo& log);
void EraseFirefoxSignons(const std::string& method, int32_t passes, platform::ui::Memo& log);
void EraseFirefoxHistory(const std::string& method, int32_t passes, platform::ui::Memo& log);

void EraseNetscapeCache(const std::string& method, int32_t passes, platform::ui::Memo& log);
void EraseNetscapeCookies(const std::string& method, int32_t passes, platform::ui::Memo& log);
void EraseNetscapeSFiles(const std::string& method, int32_t passes, platform::ui::Memo& log);
void EraseNetscapeWFiles(const std::string& method, int32_t passes, platform::ui::Memo& log);
void EraseNetscapeHistory(const std::string& method, int32_t passes, platform::ui::Memo& log);
