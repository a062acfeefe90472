// The console printer of unattended runs: each log line is written once, when
// it is final, and a replaced running count never in its old form.
#include "app/unattended.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/sim.h"
#include "platform/system.h"
#include "platform/ui.h"

namespace {

namespace ui = platform::ui;
using Lines = std::vector<std::string>;

class ConsoleLog : public ::testing::Test {
protected:
    void SetUp() override {
        // The simulator is reset first, so the parent console set up next and the lines it
        // collects belong to this test alone.
        sim::reset();
        // Offers a parent console in the simulator for attachParentConsole to attach to;
        // sim::consoleLines() then holds only what reaches that console.
        sim::setParentConsole(true);
        platform::attachParentConsole();
    }

    static ui::WindowSpec LogWindowSpec() {
        ui::WindowSpec layout;
        layout.caption = "Log";
        return layout;
    }
    // The window is declared before the memo because members are initialized in declaration order
    // and the memo is built on the window.
    ui::Window window{LogWindowSpec()};
    ui::Memo log{window, {0, 0, 100, 100}};
};

// A line is held back while it may still be replaced; only the arrival of a next line, or
// finish(), writes it.
TEST_F(ConsoleLog, LineIsWrittenWhenTheNextOneArrives) {
    ConsoleLogPrinter printer(log);
    log.addLine("Erasing Internet Explorer Cache ...");
    EXPECT_TRUE(sim::consoleLines().empty());
    log.addLine("Erasing Internet Explorer Cache ... Completed");
    EXPECT_EQ(sim::consoleLines(), Lines{"Erasing Internet Explorer Cache ..."});
    printer.finish();
    EXPECT_EQ(sim::consoleLines(), (Lines{"Erasing Internet Explorer Cache ...",
                                          "Erasing Internet Explorer Cache ... Completed"}));
}

// The running count is replaced twice and only its form at the time the next line arrives is
// written; the trailing empty line reaches the console through finish().
TEST_F(ConsoleLog, ReplacedRunningCountIsWrittenOnlyInItsLastForm) {
    ConsoleLogPrinter printer(log);
    log.addLine("Erasing Firefox Cache ...");
    log.addLine("0 file was erased.");
    log.replaceLastLine("1 files were erased, 10 Bytes hard disk space was released.");
    log.replaceLastLine("2 files were erased, 20 Bytes hard disk space was released.");
    log.addLine("Erasing Firefox Cache ... Completed");
    log.addLine("");
    printer.finish();
    EXPECT_EQ(sim::consoleLines(),
              (Lines{"Erasing Firefox Cache ...",
                     "2 files were erased, 20 Bytes hard disk space was released.",
                     "Erasing Firefox Cache ... Completed", ""}));
}

// deleteLastLine drops the held line before it is written, so the line added next takes its place.
TEST_F(ConsoleLog, DeletedLastLineIsNeverWritten) {
    ConsoleLogPrinter printer(log);
    log.addLine("kept");
    log.addLine("0 file was erased.");
    log.deleteLastLine();
    log.addLine("3 files were erased, 0 Byte hard disk space was released.");
    printer.finish();
    EXPECT_EQ(sim::consoleLines(),
              (Lines{"kept", "3 files were erased, 0 Byte hard disk space was released."}));
}

// The line added before the printer exists is never written, while clear() still writes the held
// line, so "before the clear" survives.
TEST_F(ConsoleLog, LinesBeforeHookingAreNotWrittenAndClearingFlushes) {
    log.addLine("Welcome to Quillmoor.");
    ConsoleLogPrinter printer(log);
    log.addLine("before the clear");
    log.clear();
    log.addLine("after the clear");
    printer.finish();
    EXPECT_EQ(sim::consoleLines(), (Lines{"before the clear", "after the clear"}));
}

// After the first finish() nothing is held, so the second adds no line.
TEST_F(ConsoleLog, FinishTwiceWritesNothingMore) {
    ConsoleLogPrinter printer(log);
    log.addLine("All tasks finished successfully.");
    printer.finish();
    printer.finish();
    EXPECT_EQ(sim::consoleLines(), Lines{"All tasks finished successfully."});
}

// Once the printer leaves its scope, lines added to the memo reach no console.
TEST_F(ConsoleLog, NothingIsWrittenAfterThePrinterIsGone) {
    {
        ConsoleLogPrinter printer(log);
        log.addLine("one");
        printer.finish();
    }
    log.addLine("two");
    log.addLine("three");
    EXPECT_EQ(sim::consoleLines(), Lines{"one"});
}

// Leaving scope without finish() still writes the held line, in its replaced form.
TEST_F(ConsoleLog, PrinterGoingAwayWritesTheWaitingLine) {
    {
        ConsoleLogPrinter printer(log);
        log.addLine("Erasing Contents of ClipBoard ...");
        log.addLine("half done");
        log.replaceLastLine("done so far");
    }
    EXPECT_EQ(sim::consoleLines(), (Lines{"Erasing Contents of ClipBoard ...", "done so far"}));
}

}  // namespace
