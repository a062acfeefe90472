// The plug-in stage of the erase run: every selected plug-in file of the
// "Plug-ins" folder beside the program is run, its four methods in a fixed
// order (registry keys, registry values, folder contents, single files).
// Entry parsing: erasers/plugin_entries.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui.h"

// The executable's folder, "\Plug-ins\".
std::string PluginFolderPath();

// Runs every selected plug-in of the plug-in folder, whatever its extension;
// writes nothing when the folder cannot be listed.
void ErasePlugins(platform::ui::Memo& log, const std::string& method, int32_t passes);

// Runs one plug-in file: resets the item counters, writes its lines, runs its
// methods unless a stop was asked for, and adds its counts to the run totals.
void RunPlugin(const std::string& pluginPath, const std::string& method, int32_t passes,
               platform::ui::Memo& log);

// The executors, one per method; each runs its whole entry list. Counts go
// into the item counters, only for what was really deleted.
void PluginDelRegKey(const std::string& list, platform::ui::Memo& log);
void PluginDelRegValue(const std::string& list, platform::ui::Memo& log);
void PluginDelFolder(const std::string& list, const std::string& method, int32_t passes,
                     platform::ui::Memo& log);
void PluginDelFiles(const std::string& list, const std::string& method, int32_t passes,
                    platform::ui::Memo& log);

// "<n> registry entries were erased. <n> files were erased, <size> hard disk
// space was released." from the item counters.
std::string PluginProgressLine();
