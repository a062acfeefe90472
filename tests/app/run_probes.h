// Probes the erase-run tests share: input that arrives at the first message
// processing where a condition holds, and a look for a line in the log.
#pragma once

#include <functional>
#include <string>

#include "app/frm_main.h"
#include "platform/error.h"
#include "platform/sim/sim.h"
#include "platform/shell.h"

// Runs the action inside the first processMessages call, from the next one
// on, at which the condition holds: the user's input arriving just then.
inline void atFirstProcessMessagesWhere(std::function<bool()> condition, std::function<void()> action) {
    sim::atProcessMessages(1, [condition, action] {
        if (condition())
            action();
        else
            atFirstProcessMessagesWhere(condition, action);
    });
}

// Puts text on the clipboard and lets another program hold it, so that
// emptying it fails; returns the error text that failure gives.
inline std::string clipboardHeldByOtherError() {
    sim::setClipboardText("held");
    sim::setClipboardHeldByOther(true);
    try {
        platform::emptyClipboard();
    } catch (const platform::Error& error) {
        return error.what();
    }
    return "";
}

inline bool hasLine(const TFrmMain& frm, const std::string& line) {
    for (const auto& l : frm.MemInfo.lines())
        if (l == line) return true;
    return false;
}
