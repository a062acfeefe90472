// The unattended erase ("/auto"): the console printer of the log and the run.
#include "app/unattended.h"

#include <exception>

#include "app/frm_main.h"
#include "platform/system.h"

ConsoleLogPrinter::ConsoleLogPrinter(platform::ui::Memo& log) : log_(log) {
    log_.onLineAdded = [this](const std::string& line) {
        writePending();
        pending_ = line;
    };
    log_.onLastLineDeleted = [this] { pending_.reset(); };
    log_.onCleared = [this] { writePending(); };
}

ConsoleLogPrinter::~ConsoleLogPrinter() {
    writePending();
    log_.onLineAdded = nullptr;
    log_.onLastLineDeleted = nullptr;
    log_.onCleared = nullptr;
}

void ConsoleLogPrinter::finish() { writePending(); }

void ConsoleLogPrinter::writePending() {
    if (pending_) platform::writeConsoleLine(*pending_);
    pending_.reset();
}

int RunUnattendedErase() {
    try {
        TFrmMain mainWindow(true);
        ConsoleLogPrinter printer(mainWindow.MemInfo);
        mainWindow.StartEraseRun();
    } catch (const std::exception& error) {
        // The printer has already written the run's last line on its way out.
        return ReportUnattendedError(error.what());
    }
    return 0;
}

int ReportUnattendedError(const std::string& text) {
    platform::writeConsoleLine("Error: " + text);
    return 1;
}
