// Interval, start-up and shutdown erasing on the simulated machine, with the
// timers ticked by the test: the interval table, the "/startup" rule, the
// answers to the session-end query, the shutdown action for each option and
// Windows kind, and what failures and stops do to a shutdown erase.
#include <gtest/gtest.h>

#include "tests/app/run_probes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/frm_main.h"
#include "app/schedule.h"
#include "common/program_state.h"
#include "platform/error.h"
#include "platform/shell.h"
#include "platform/sim/sim.h"
#include "settings/ini_file.h"
#include "tests/fresh_machine.h"

namespace {

namespace mb = platform::ui::mb;

// Flags every information box is expected to carry, the OK button with the information icon; they
// are compared whole, so any extra bit fails the check.
constexpr unsigned InfoBox = mb::Ok | mb::IconInformation;
// Flags of the boxes a failed shutdown dialog or a failed erase shows, compared whole like
// InfoBox.
constexpr unsigned ErrorBox = mb::Ok | mb::IconError;
// A fresh machine has nothing to erase, so a complete run ends with this summary, and it is the
// only box text an ordinary run leaves.
const std::string ZeroSummary =
    "0 registry entries were erased. 0 files were erased, 0 Byte hard disk space was released.";
// A complete run writes this line just before the summary line, so it is the second-to-last log
// line.
const char* const Finished = "All tasks finished successfully.";

// 0x11 is PlainShutdown (0x1) with the 0x10 bit added, and 0x12 is PlainReboot (0x2) with it; the
// table below expects the forms with 0x10 only on the XP version.
constexpr uint32_t ShutdownForceIfHung = 0x11;
constexpr uint32_t RebootForceIfHung = 0x12;
constexpr uint32_t PlainShutdown = 0x1;
constexpr uint32_t PlainReboot = 0x2;

// The Windows kinds the shutdown table runs on; SCOPED_TRACE prints only the first two fields, so
// a failing case is named by major and minor version.
const platform::OsVersion WindowsXp{5, 1, 2600, true};
const platform::OsVersion Windows98{4, 10, 1998, false};
const platform::OsVersion WindowsNt4{4, 0, 1381, true};
const platform::OsVersion WindowsVista{6, 0, 6000, true};

// Replaces the whole settings file with one [Miscellaneous] section; every key must end in CRLF,
// and an empty string leaves the section empty so every setting takes its default.
void writeMiscellaneous(const std::string& keys) {
    sim::writeFile(settings::SettingsFilePath(), "[Miscellaneous]\r\n" + keys);
}

// The window must handle the query, which the EXPECT checks; the result it leaves is the answer, 1
// agreeing to the session end and 0 refusing it in the tests below.
intptr_t sendQueryEndSession(TFrmMain& frm) {
    EXPECT_TRUE(frm.dispatchMessage(WM_QUERYENDSESSION_, 0, 0));
    return frm.messageResult();
}


// The texts of all recorded boxes in the order shown, so a test can compare the whole sequence in
// one check.
std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : sim::messageBoxes()) texts.push_back(box.text);
    return texts;
}

// SetUp runs once per test, so tests that loop over cases reset the simulator or start a fresh
// machine again for each case.
class ScheduleTest : public ::testing::Test {
protected:
    void SetUp() override { StartOnFreshMachine(); }

    // Checks that a run went to its end: the last two log lines are Finished and the zero summary,
    // and the erase button reads "Erase" again. A failing ASSERT here leaves only this helper, not
    // the calling test.
    static void expectWholeRunInLog(const TFrmMain& frm) {
        const auto& lines = frm.MemInfo.lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], Finished);
        EXPECT_EQ(lines.back(), ZeroSummary);
        EXPECT_EQ(frm.BtnErase.caption(), "Erase");
    }
};

// ---- Interval erasing ------------------------------------------------------

TEST_F(ScheduleTest, IntervalTable) {
    // One row of the interval table: the CustomInterval line written beside CustomIntervalErase=1,
    // and the timer interval it must give.
    struct Case {
        const char* intervalLine;
        uint32_t expectedMs;
    };
    // A missing, zero or non-numeric value gives 900000 ms (15 minutes); 1, 2, 3 and 4 give 30
    // minutes, 1 hour, 8 hours and 24 hours; values outside that range such as -1 and 99 give the
    // same 24 hours as 4.
    const Case cases[] = {
        {"", 900000},          {"CustomInterval=0\r\n", 900000},   {"CustomInterval=abc\r\n", 900000},
        {"CustomInterval=1\r\n", 1800000}, {"CustomInterval=2\r\n", 3600000}, {"CustomInterval=3\r\n", 28800000},
        {"CustomInterval=4\r\n", 86400000}, {"CustomInterval=-1\r\n", 86400000},
        {"CustomInterval=99\r\n", 86400000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.intervalLine);
        // Clears the previous case's timers and files, which SetUp does not do between cases.
        sim::reset();
        writeMiscellaneous(std::string("CustomIntervalErase=1\r\n") + c.intervalLine);
        TFrmMain frm;
        // The window's timer and the simulator's list of running timers must agree, and exactly
        // one timer may run.
        EXPECT_TRUE(frm.TimerSchedule.enabled());
        EXPECT_EQ(frm.TimerSchedule.interval(), c.expectedMs);
        const auto timers = sim::runningTimers();
        ASSERT_EQ(timers.size(), 1u);
        EXPECT_EQ(timers[0].interval, c.expectedMs);
    }
}

TEST_F(ScheduleTest, IntervalErasingOffLeavesTheTimerDisabled) {
    // CustomInterval=2 is written on purpose: with interval erasing off it must not arm a timer.
    writeMiscellaneous("CustomIntervalErase=0\r\nCustomInterval=2\r\n");
    TFrmMain frm;
    EXPECT_FALSE(frm.TimerSchedule.enabled());
    EXPECT_TRUE(sim::runningTimers().empty());
}

TEST_F(ScheduleTest, IntervalTickShowsTheWindowErasesAndStaysArmed) {
    writeMiscellaneous("CustomIntervalErase=1\r\nCustomInterval=1\r\n");
    TFrmMain frm;
    // The window is hidden so that the tick's showing it can be seen, and earlier boxes are
    // cleared so only the run's box counts.
    frm.hide();
    sim::clearMessageBoxes();

    frm.TimerSchedule.tick();

    EXPECT_TRUE(sim::isWindowVisible(frm.handle()));
    EXPECT_EQ(sim::foregroundWindow(), frm.handle());
    expectWholeRunInLog(frm);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{ZeroSummary});
    // The timer stays armed with the interval it had, here 1 giving 1800000 ms, so interval
    // erasing repeats.
    EXPECT_TRUE(frm.TimerSchedule.enabled());
    EXPECT_EQ(frm.TimerSchedule.interval(), 1800000u);
}

// The tick arrives once the IE Index.dat step has completed, that is while the user's run is under
// way; it starts no second run and does not stop that one, which still ends with one summary box.
TEST_F(ScheduleTest, IntervalTickDuringARunLeavesThatRunAlone) {
    writeMiscellaneous("CustomIntervalErase=1\r\n");
    TFrmMain frm;
    sim::clearMessageBoxes();
    bool ticked = false;
    atFirstProcessMessagesWhere([&] { return hasLine(frm, "Erasing IE Index.dat ... Completed"); },
                                [&] {
                                    frm.TimerSchedule.tick();
                                    ticked = true;
                                    // The caption shows that the tick came while the run was
                                    // active.
                                    EXPECT_EQ(frm.BtnErase.caption(), "Stop");
                                });

    // The click returns only after the run ends, and the tick happens inside its message
    // processing.
    frm.BtnErase.click();

    // Without this the later checks would pass even if the condition never held and no tick came
    // during the run.
    ASSERT_TRUE(ticked);
    expectWholeRunInLog(frm);
    EXPECT_EQ(boxTexts(), std::vector<std::string>{ZeroSummary});
}

// ---- Start-up erasing ------------------------------------------------------

TEST_F(ScheduleTest, StartupErasingNeedsTheSettingAndTheExactFirstArgument) {
    // Armed only with SystemStartErase=1 and "/startup" exactly as the first argument: upper case
    // or the word in second place does not count, while further arguments are ignored.
    struct Case {
        const char* settingLine;
        std::vector<std::string> args;
        bool armed;
    };
    const Case cases[] = {
        {"SystemStartErase=1\r\n", {"/startup"}, true},
        {"SystemStartErase=1\r\n", {"/startup", "/other"}, true},
        {"SystemStartErase=1\r\n", {"/STARTUP"}, false},
        {"SystemStartErase=1\r\n", {"/other", "/startup"}, false},
        {"SystemStartErase=1\r\n", {}, false},
        {"SystemStartErase=0\r\n", {"/startup"}, false},
        {"", {"/startup"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.settingLine) + (c.args.empty() ? "(no argument)" : c.args[0]));
        sim::reset();
        writeMiscellaneous(c.settingLine);
        sim::setCommandLine(c.args);
        TFrmMain frm;
        // The start-up timer has its 1000 ms interval whether armed or not; only an armed one is
        // running, and interval erasing stays off because no case sets it.
        EXPECT_EQ(frm.TimerStartShutdown.enabled(), c.armed);
        EXPECT_EQ(frm.TimerStartShutdown.interval(), 1000u);
        EXPECT_EQ(sim::runningTimers().size(), c.armed ? 1u : 0u);
        EXPECT_FALSE(frm.TimerSchedule.enabled());
    }
}

// The tick disarms the start-up timer, so the erase happens once, then shows the window, runs a
// whole erase with the information summary box, and leaves the program running with no shutdown
// asked for.
TEST_F(ScheduleTest, StartupTickErasesOnceWithTheSummaryBoxAndKeepsRunning) {
    writeMiscellaneous("SystemStartErase=1\r\n");
    sim::setCommandLine({"/startup"});
    TFrmMain frm;
    frm.hide();
    sim::clearMessageBoxes();

    frm.TimerStartShutdown.tick();

    EXPECT_FALSE(frm.TimerStartShutdown.enabled());
    EXPECT_TRUE(sim::runningTimers().empty());
    EXPECT_TRUE(sim::isWindowVisible(frm.handle()));
    expectWholeRunInLog(frm);
    const auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, ZeroSummary);
    EXPECT_EQ(boxes[0].caption, "Information");
    EXPECT_EQ(boxes[0].flags, InfoBox);
    EXPECT_FALSE(frm.closed());
    EXPECT_TRUE(sim::exitWindowsRequests().empty());
    EXPECT_EQ(sim::shutdownDialogRequests(), 0);
}

// A session-end query during the start-up erase is refused; once that erase ends, no summary box
// appears, the Shutdown option's exit request follows, and the window closes.
TEST_F(ScheduleTest, SessionEndDuringTheStartupEraseEndsTheSessionAfterIt) {
    writeMiscellaneous("SystemStartErase=1\r\nSystemShutdownErase=1\r\nSystemShutdownOption=Shutdown\r\n");
    sim::setCommandLine({"/startup"});
    TFrmMain frm;
    sim::clearMessageBoxes();
    // Stays empty if the query was never sent, which the ASSERT below also reports as a failure.
    std::optional<intptr_t> answer;
    atFirstProcessMessagesWhere([&] { return hasLine(frm, "Erasing IE Index.dat ... Completed"); },
                                [&] { answer = sendQueryEndSession(frm); });

    frm.TimerStartShutdown.tick();

    ASSERT_EQ(answer, std::optional<intptr_t>(0));
    expectWholeRunInLog(frm);
    EXPECT_TRUE(sim::messageBoxes().empty());
    EXPECT_EQ(sim::exitWindowsRequests(), std::vector<uint32_t>{ShutdownForceIfHung});
    EXPECT_FALSE(ShutdownErasing);
    EXPECT_FALSE(frm.TimerStartShutdown.enabled());
    EXPECT_TRUE(frm.closed());
}

// ---- Session end -----------------------------------------------------------

TEST_F(ScheduleTest, SessionEndQueryWithShutdownErasingOffIsAgreedTo) {
    // A missing setting and an explicit 0 must both agree to the session end.
    for (const char* setting : {"", "SystemShutdownErase=0\r\n"}) {
        SCOPED_TRACE(setting);
        sim::reset();
        // ShutdownErasing is program state outside the simulator that sim::reset does not touch,
        // so each case clears it before the window is built.
        ShutdownErasing = false;
        writeMiscellaneous(setting);
        TFrmMain frm;
        EXPECT_EQ(sendQueryEndSession(frm), 1);
        EXPECT_FALSE(ShutdownErasing);
        EXPECT_FALSE(frm.TimerStartShutdown.enabled());
    }
}

// Refusing the query sets ShutdownErasing and arms the 1000 ms start-up timer; the erase itself
// waits for that timer's tick.
TEST_F(ScheduleTest, SessionEndQueryWithShutdownErasingOnIsRefusedAndArmsTheTimer) {
    writeMiscellaneous("SystemShutdownErase=1\r\n");
    TFrmMain frm;
    EXPECT_EQ(sendQueryEndSession(frm), 0);
    EXPECT_TRUE(ShutdownErasing);
    EXPECT_TRUE(frm.TimerStartShutdown.enabled());
    ASSERT_EQ(sim::runningTimers().size(), 1u);
    EXPECT_EQ(sim::runningTimers()[0].interval, 1000u);
    // Nothing is erased before the tick.
    EXPECT_EQ(frm.MemInfo.lines().front(), "Welcome to Quillmoor.");
}

TEST_F(ScheduleTest, UnattendedRunAgreesToTheSessionEnd) {
    writeMiscellaneous("SystemShutdownErase=1\r\n");
    // The window built with true is the unattended one, which agrees even with shutdown erasing on
    // and arms nothing.
    TFrmMain frm(true);
    EXPECT_EQ(sendQueryEndSession(frm), 1);
    EXPECT_FALSE(ShutdownErasing);
    EXPECT_FALSE(frm.TimerStartShutdown.enabled());
}

// What follows a shutdown erase for each option and Windows kind.
TEST_F(ScheduleTest, ShutdownActionByOptionAndWindowsKind) {
    // dialogs and privilegeEnables count the shutdown dialog requests and shutdown privilege
    // enables; exitRequests are the exit flags in the order requested; boxes are the expected box
    // texts.
    struct Case {
        const char* optionLine;
        platform::OsVersion version;
        int dialogs;
        int privilegeEnables;
        std::vector<uint32_t> exitRequests;
        std::vector<std::string> boxes;
    };
    // No option or ShowWindow asks for the shutdown dialog, even on Vista; option values match
    // case-sensitively, so "shutdown" and "showwindow" reboot like Restart and Reboot; XP and NT4
    // enable the privilege, 98 does not; Vista with Shutdown or Restart only shows the unsupported
    // text.
    const Case cases[] = {
        {"", WindowsXp, 1, 0, {}, {}},
        {"SystemShutdownOption=ShowWindow\r\n", WindowsVista, 1, 0, {}, {}},
        {"SystemShutdownOption=Shutdown\r\n", WindowsXp, 0, 1, {ShutdownForceIfHung}, {}},
        {"SystemShutdownOption=Restart\r\n", WindowsXp, 0, 1, {RebootForceIfHung}, {}},
        {"SystemShutdownOption=Reboot\r\n", WindowsXp, 0, 1, {RebootForceIfHung}, {}},
        {"SystemShutdownOption=shutdown\r\n", WindowsXp, 0, 1, {RebootForceIfHung}, {}},
        {"SystemShutdownOption=showwindow\r\n", WindowsXp, 0, 1, {RebootForceIfHung}, {}},
        {"SystemShutdownOption=Shutdown\r\n", WindowsNt4, 0, 1, {PlainShutdown}, {}},
        {"SystemShutdownOption=Restart\r\n", WindowsNt4, 0, 1, {PlainReboot}, {}},
        {"SystemShutdownOption=Shutdown\r\n", Windows98, 0, 0, {PlainShutdown}, {}},
        {"SystemShutdownOption=Restart\r\n", Windows98, 0, 0, {PlainReboot}, {}},
        {"SystemShutdownOption=Shutdown\r\n", WindowsVista, 0, 0, {}, {kUnsupportedWindowsText}},
        {"SystemShutdownOption=Restart\r\n", WindowsVista, 0, 0, {}, {kUnsupportedWindowsText}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.optionLine) + " on " + std::to_string(c.version.major) + "." +
                     std::to_string(c.version.minor));
        // Each case starts from a fresh machine, as SetUp does, before its own Windows version is
        // set.
        StartOnFreshMachine();
        sim::setOsVersion(c.version);
        writeMiscellaneous(std::string("SystemShutdownErase=1\r\n") + c.optionLine);
        TFrmMain frm;
        // Without the refusal the start-up timer is not armed and the tick below would do nothing.
        ASSERT_EQ(sendQueryEndSession(frm), 0);
        sim::clearMessageBoxes();

        frm.TimerStartShutdown.tick();

        expectWholeRunInLog(frm);
        // No summary box after a shutdown erase; only the unsupported box.
        EXPECT_EQ(boxTexts(), c.boxes);
        // Only the unsupported box can appear here, and it must look like an information box.
        for (const auto& box : sim::messageBoxes()) {
            EXPECT_EQ(box.caption, "Information");
            EXPECT_EQ(box.flags, InfoBox);
        }
        EXPECT_EQ(sim::shutdownDialogRequests(), c.dialogs);
        EXPECT_EQ(sim::shutdownPrivilegeEnables(), c.privilegeEnables);
        EXPECT_EQ(sim::exitWindowsRequests(), c.exitRequests);
        EXPECT_FALSE(ShutdownErasing);
        EXPECT_FALSE(frm.TimerStartShutdown.enabled());
        // The program ends in every case, also after the unsupported box.
        EXPECT_TRUE(frm.closed());
        // No tray icon may be left once the program has ended.
        EXPECT_TRUE(sim::trayIcons().empty());
    }
}

// The simulator makes the shutdown dialog fail with the code set below; the box shows the system's
// text for it with the program's caption and error flags, the window stays open and
// ShutdownErasing is cleared.
TEST_F(ScheduleTest, FailingShutdownDialogShowsTheSystemErrorAndKeepsTheWindow) {
    writeMiscellaneous("SystemShutdownErase=1\r\nSystemShutdownOption=ShowWindow\r\n");
    sim::setShutdownDialogError(0x80004001);
    TFrmMain frm;
    // The answer is not checked here; the refusal has armed the start-up timer the tick below
    // relies on.
    sendQueryEndSession(frm);
    sim::clearMessageBoxes();

    frm.TimerStartShutdown.tick();

    expectWholeRunInLog(frm);
    const auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Not implemented.");
    EXPECT_EQ(boxes[0].caption, "Quillmoor");
    EXPECT_EQ(boxes[0].flags, ErrorBox);
    EXPECT_FALSE(frm.closed());
    EXPECT_FALSE(ShutdownErasing);
    EXPECT_TRUE(sim::exitWindowsRequests().empty());

    // The next run is an ordinary one again, with its summary box.
    sim::clearMessageBoxes();
    frm.BtnErase.click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{ZeroSummary});
}

TEST_F(ScheduleTest, ErrorInTheShutdownEraseEndsItWithoutShutdownAction) {
    writeMiscellaneous("SystemShutdownErase=1\r\nSystemShutdownOption=Shutdown\r\n");
    // Gets the exact text the platform gives for a held clipboard, and leaves the clipboard held
    // so the erase's clipboard step fails the same way.
    const std::string clipboardError = clipboardHeldByOtherError();
    ASSERT_FALSE(clipboardError.empty());
    TFrmMain frm;
    sendQueryEndSession(frm);
    sim::clearMessageBoxes();

    frm.TimerStartShutdown.tick();

    // The run ends at the clipboard heading, the step that failed.
    EXPECT_EQ(frm.MemInfo.lines().back(), "Erasing Contents of ClipBoard ...");
    const auto boxes = sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Quillmoor");
    EXPECT_EQ(boxes[0].flags, ErrorBox);
    // The system's reason, and that the session was not ended because of it.
    EXPECT_EQ(boxes[0].text.rfind(clipboardError, 0), 0u) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("failed"), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(ShutdownErasing);
    EXPECT_TRUE(sim::exitWindowsRequests().empty());
    // The privilege is never enabled, so the shutdown action was not even begun.
    EXPECT_EQ(sim::shutdownPrivilegeEnables(), 0);
    EXPECT_FALSE(frm.closed());
    EXPECT_EQ(frm.BtnErase.caption(), "Erase");

    // A later run shows its summary box again.
    sim::setClipboardHeldByOther(false);
    sim::clearMessageBoxes();
    frm.BtnErase.click();
    EXPECT_EQ(boxTexts(), std::vector<std::string>{ZeroSummary});
}

// The click during the shutdown erase, when the button reads "Stop", stops it: the stop notice is
// logged, the stop box is shown, and yet the session still ends with the Shutdown request and the
// window closes.
TEST_F(ScheduleTest, StoppedShutdownEraseShowsItsBoxAndStillEndsTheSession) {
    writeMiscellaneous("SystemShutdownErase=1\r\nSystemShutdownOption=Shutdown\r\n");
    TFrmMain frm;
    sendQueryEndSession(frm);
    sim::clearMessageBoxes();
    atFirstProcessMessagesWhere([&] { return hasLine(frm, "Erasing IE Index.dat ... Completed"); },
                                [&] { frm.BtnErase.click(); });

    frm.TimerStartShutdown.tick();

    EXPECT_EQ(frm.MemInfo.lines()[frm.MemInfo.lines().size() - 2], "The erasing procedure is stopped by the user");
    EXPECT_EQ(boxTexts(), std::vector<std::string>{"The erasing procedure stops."});
    EXPECT_EQ(sim::exitWindowsRequests(), std::vector<uint32_t>{ShutdownForceIfHung});
    EXPECT_TRUE(frm.closed());
}

// Repeated session-end queries are all refused; before the tick they add no second timer, and
// during the run the timer is disabled, so one run and one exit request follow.
TEST_F(ScheduleTest, SecondSessionEndQueryDuringTheShutdownEraseIsRefusedWithoutAnotherRun) {
    writeMiscellaneous("SystemShutdownErase=1\r\nSystemShutdownOption=Shutdown\r\n");
    TFrmMain frm;
    ASSERT_EQ(sendQueryEndSession(frm), 0);
    // A second query before the tick changes nothing.
    EXPECT_EQ(sendQueryEndSession(frm), 0);
    EXPECT_EQ(sim::runningTimers().size(), 1u);
    sim::clearMessageBoxes();

    std::optional<intptr_t> answerDuringRun;
    atFirstProcessMessagesWhere([&] { return hasLine(frm, "Erasing Firefox Cache ... Completed"); },
                                [&] {
                                    answerDuringRun = sendQueryEndSession(frm);
                                    EXPECT_FALSE(frm.TimerStartShutdown.enabled());
                                    frm.TimerStartShutdown.tick();  // disabled: no tick arrives
                                });

    frm.TimerStartShutdown.tick();

    ASSERT_TRUE(answerDuringRun.has_value());
    EXPECT_EQ(*answerDuringRun, 0);
    expectWholeRunInLog(frm);
    // One run, one shutdown request.
    int headings = 0;
    for (const auto& line : frm.MemInfo.lines()) headings += line == "Erasing Internet Explorer Cache ..." ? 1 : 0;
    EXPECT_EQ(headings, 1);
    EXPECT_EQ(sim::exitWindowsRequests(), std::vector<uint32_t>{ShutdownForceIfHung});
    EXPECT_TRUE(frm.closed());
}

// A query during the user's own run is refused and the tick inside it starts nothing; the timer
// stays armed, and its next tick after the user's run is the shutdown erase.
TEST_F(ScheduleTest, ShutdownEraseWaitsForTheRunUnderWay) {
    writeMiscellaneous("SystemShutdownErase=1\r\nSystemShutdownOption=Shutdown\r\n");
    TFrmMain frm;
    sim::clearMessageBoxes();
    bool queried = false;
    atFirstProcessMessagesWhere([&] { return hasLine(frm, "Erasing IE Index.dat ... Completed"); },
                                [&] {
                                    EXPECT_EQ(sendQueryEndSession(frm), 0);
                                    frm.TimerStartShutdown.tick();  // the run under way goes on
                                    queried = true;
                                });

    frm.BtnErase.click();

    ASSERT_TRUE(queried);
    expectWholeRunInLog(frm);
    // Still armed after the user's run, which is why the shutdown erase needs the later tick.
    EXPECT_TRUE(frm.TimerStartShutdown.enabled());
    EXPECT_TRUE(sim::exitWindowsRequests().empty());
    EXPECT_FALSE(frm.closed());

    // The next tick, after the user's run, is the shutdown erase.
    frm.TimerStartShutdown.tick();
    expectWholeRunInLog(frm);
    EXPECT_EQ(sim::exitWindowsRequests(), std::vector<uint32_t>{ShutdownForceIfHung});
    EXPECT_TRUE(frm.closed());
    // The user's run ended while the shutdown erase was pending: neither
    // showed a summary box.
    EXPECT_TRUE(sim::messageBoxes().empty());
}

}  // namespace
