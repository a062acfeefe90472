// A fresh simulated machine, cleared program-wide erase state and a log
// memo for the eraser tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "platform/registry.h"
#include "platform/sim/sim.h"
#include "platform/ui.h"
#include "tests/fresh_machine.h"

// Each test gets a fresh simulated machine plus a Window holding a Memo, which the erasers are
// given as their log.
class EraserTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartOnFreshMachine();
        window_ = std::make_unique<platform::ui::Window>(platform::ui::WindowSpec{"Log", 400, 300});
        // The Memo is built on *window_, so the window has to exist first.
        log_ = std::make_unique<platform::ui::Memo>(*window_, platform::ui::Rect{0, 0, 400, 300});
    }
    void TearDown() override {
        // The Memo goes before the Window it was built on, the reverse of SetUp.
        log_.reset();
        window_.reset();
    }

    platform::ui::Memo& log() { return *log_; }
    const std::vector<std::string>& lines() { return log_->lines(); }

    // Creates the key under HKEY_CURRENT_USER with a string value per name.
    static void addKeyWithValues(const std::string& path, const std::vector<std::string>& names) {
        // ASSERT in a helper returns only from the helper. The calling test goes on, with the
        // failure recorded.
        auto key = platform::RegKey::create(platform::RegRoot::CurrentUser, path);
        ASSERT_TRUE(key) << path;
        for (const auto& name : names) ASSERT_TRUE(key->writeString(name, "value of " + name));
    }
    static std::vector<std::string> valueNamesOf(const std::string& path) {
        auto key = platform::RegKey::open(platform::RegRoot::CurrentUser, path);
        // "<key missing>" lets a missing key differ from a key that has no values.
        return key ? key->valueNames() : std::vector<std::string>{"<key missing>"};
    }
    static bool keyExists(const std::string& path) {
        return platform::RegKey::open(platform::RegRoot::CurrentUser, path).has_value();
    }

private:
    std::unique_ptr<platform::ui::Window> window_;
    std::unique_ptr<platform::ui::Memo> log_;
};
