// The erase run's fixed table of the 26 built-in erase items, in run order:
// each item's switch in the settings file, its log lines and its eraser.
// TFrmMain::EraseTracks (erase_run.cpp) walks it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/ui.h"
#include "settings/schema.h"

// What the run hands to an item's eraser: the wipe method and random pass
// count read at the start of the run, the log, and the settings file's path
// (for the erasers that read keep lists).
struct EraseContext {
    const std::string& method;
    int32_t passes;
    platform::ui::Memo& log;
    const std::string& settingsPath;
};

using EraserCall = void (*)(const EraseContext&);

struct EraseItem {
    settings::BoolSetting setting;  // the item's switch and its default
    const char* firstLine;     // the heading; "<heading> Completed" follows
    const char* placeholder;   // a line for the eraser to replace, or nullptr
    EraserCall eraser;         // nullptr: eraser not connected yet
    bool runCountsFiles;       // the run sets the file count line and adds
                               // ItemFiles/ItemBytes to the run totals
};

// The 26 items in the order the run processes them.
std::span<const EraseItem> EraseItemTable();
