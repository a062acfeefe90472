// The erasers of the [Windows] section: Recycle Bin, temporary folder,
// recent documents, Run/Search/Open-Save histories, clipboard, swap file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui.h"

void EmptyRecycleBin();
void EraseTempFolder(const std::string& method, int32_t passes, platform::ui::Memo& log);
void EraseRecentDocuments(platform::ui::Memo& log);
void EraseRunMru(platform::ui::Memo& log);
void EraseSearchMru(platform::ui::Memo& log);
void EraseDialogMru(platform::ui::Memo& log);
void ClearClipboard();
void ScheduleSwapFileClearing();

// "<n> registry entry was erased." for 0 or 1, else "<n> registry entries were erased."
std::string RegistryCountLine(int64_t entries);
