// Shared start of the settings dialog tests: a fresh machine, the main
// window as the dialogs' owner, and the settings file beside the program.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/frm_main.h"
#include "platform/sim/sim.h"
#include "settings/ini_file.h"
#include "tests/fresh_machine.h"

inline constexpr char kSettingsPath[] = "C:\\Program Files\\Quillmoor\\Options.ini";
inline constexpr char kPluginFolder[] = "C:\\Program Files\\Quillmoor\\Plug-ins\\";

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartOnFreshMachine();
        main_.emplace();
    }
    TFrmMain& mainWindow() { return *main_; }
    std::optional<std::string> settingsFile() const { return sim::fileContent(kSettingsPath); }
    std::string read(const std::string& section, const std::string& key) const {
        return settings::IniFile(kSettingsPath).readString(section, key, "<missing>");
    }

private:
    std::optional<TFrmMain> main_;
};
