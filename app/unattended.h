// The unattended erase ("/auto"): one erase run without a visible window,
// its log written line by line to the console the program was started from.
#pragma once

#include <optional>
#include <string>

#include "platform/ui.h"

// Follows a log memo and writes each line to the console once it is final:
// when a line is added after it, when the log is cleared, or at finish().
// A last line that is removed (a running count being replaced) is never
// written in its old form. When it goes away it writes the waiting line
// (so a run ended by an error still shows how far it got) and unhooks itself.
class ConsoleLogPrinter {
public:
    explicit ConsoleLogPrinter(platform::ui::Memo& log);
    ~ConsoleLogPrinter();
    ConsoleLogPrinter(const ConsoleLogPrinter&) = delete;
    ConsoleLogPrinter& operator=(const ConsoleLogPrinter&) = delete;

    // Writes the line still waiting (the run has ended).
    void finish();

private:
    void writePending();
    platform::ui::Memo& log_;
    std::optional<std::string> pending_;
};

// Creates the main window unattended (never shown), runs one erase run with
// the saved settings and prints its log. Returns 0 after a finished run
// (also one that was stopped), 1 after an error (of the run, or of creating
// the window), which is printed as "Error: <text>".
int RunUnattendedErase();

// Prints "Error: <text>" on the console and returns the exit code 1.
int ReportUnattendedError(const std::string& text);
