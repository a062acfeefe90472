// End-to-end tests of start-up and shutdown erasing under Wine: Mirefold.exe
// started with "/startup" erases about a second later and shows its summary;
// Windows' session-end query, sent from outside, is answered as the settings
// say, and when refused the shutdown erase runs and the program asks Windows
// to end the session. Under Wine that request runs wineboot, which asks every
// program of this test's own prefix to end; the other program here refuses,
// so the prefix and this test live on.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/e2e/other_program.h"
#include "tests/e2e/traces.h"

namespace {

constexpr wchar_t MainClass[] = L"TFrmMain";
constexpr wchar_t MainTitle[] = L"Quillmoor";

// Only the Run history is erased (3 values once seeded), so runs are short
// and their log and summary are known.
const char* const RunHistoryOnly =
    "[IE]\r\nCache=0\r\nHistory=0\r\nCookies=0\r\nAddressBarHistory=0\r\nIndexDat=0\r\n"
    "[Firefox]\r\nCache=0\r\nCookies=0\r\nAutoFormData=0\r\nHistory=0\r\n"
    "[Netscape]\r\nCache=0\r\nCookies=0\r\nAutoFormData=0\r\nHistory=0\r\n"
    "[OPera]\r\nCache=0\r\nCookies=0\r\nAddressBarHistory=0\r\n"
    "[Windows]\r\nRecycleBin=0\r\nTempFolder=0\r\nRecentDoc=0\r\nRunMenu=1\r\nDialogHistory=0\r\nClipBoard=0\r\n";

const char* const Summary = "3 registry entries were erased. 0 files were erased, 0 Byte hard disk space was released.";

const std::vector<std::string> RunHistoryLog = {
    "Erasing Start Menu Run History ...",
    "3 registry entries were erased.",
    "Erasing Start Menu Run History ... Completed",
    "",
    "All tasks finished successfully.",
    Summary,
};

class ScheduleTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = e2e::installPrograms();
        exe_ = folder_ + L"\\Mirefold.exe";
    }

    void writeSettings(const std::string& miscellaneous) {
        e2e::writeFile(folder_ + L"\\Options.ini", std::string(RunHistoryOnly) + "[Miscellaneous]\r\n" + miscellaneous);
    }

    static LRESULT sendQueryEndSession(HWND main) {
        DWORD_PTR answer = 0xDEAD;
        EXPECT_NE(SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 10000, &answer), 0)
            << "no answer to WM_QUERYENDSESSION";
        return static_cast<LRESULT>(answer);
    }

    std::wstring folder_;
    std::wstring exe_;
};

TEST_F(ScheduleTest, StartupArgumentErasesAboutASecondLaterAndShowsTheSummary) {
    writeSettings("SystemStartErase=1\r\n");
    e2e::seedWindowsTraces();

    const DWORD started = GetTickCount();
    e2e::Process process = e2e::Process::start(exe_, L"/startup");
    HWND main = e2e::waitForWindow(process.id(), MainClass, std::wstring(MainTitle));
    ASSERT_NE(main, nullptr);

    std::optional<e2e::MessageBoxInfo> box = e2e::waitForMessageBox(process.id());
    ASSERT_TRUE(box.has_value()) << "no summary box after the start-up erase";
    // The one-second timer starts when the window is made.
    EXPECT_GE(GetTickCount() - started, 1000u);
    EXPECT_EQ(box->caption, L"Information");
    EXPECT_EQ(box->text, e2e::toWide(Summary));
    EXPECT_EQ(e2e::editLines(e2e::childWindows(main, L"Edit").at(0)), RunHistoryLog);
    EXPECT_TRUE(e2e::registryValueNames(HKEY_CURRENT_USER, e2e::RunMruKey)->empty());

    // The program goes on running afterwards.
    ASSERT_TRUE(e2e::answerMessageBox(*box, IDOK));
    EXPECT_TRUE(e2e::waitUntil([&] { return e2e::findChild(main, L"Button", L"Erase") != nullptr; }));
    EXPECT_TRUE(process.running());
}

TEST_F(ScheduleTest, SessionEndQueryIsAgreedToWhenShutdownErasingIsOff) {
    writeSettings("SystemShutdownErase=0\r\n");
    e2e::seedWindowsTraces();
    e2e::Process process = e2e::Process::start(exe_, L"");
    HWND main = e2e::waitForWindow(process.id(), MainClass, std::wstring(MainTitle));
    ASSERT_NE(main, nullptr);

    EXPECT_EQ(sendQueryEndSession(main), 1);

    // Nothing was erased and the program keeps running (Windows, not the
    // program, ends it after consent).
    EXPECT_EQ(e2e::registryValueNames(HKEY_CURRENT_USER, e2e::RunMruKey)->size(), 3u);
    EXPECT_EQ(e2e::editLines(e2e::childWindows(main, L"Edit").at(0)).front(), "Welcome to Quillmoor.");
    EXPECT_TRUE(process.running());
}

TEST_F(ScheduleTest, RefusedSessionEndErasesThenAsksWindowsToShutDown) {
    writeSettings("SystemShutdownErase=1\r\nSystemShutdownOption=Shutdown\r\n");
    e2e::setWindowsVersion(L"Mirefold.exe", L"winxp64");
    e2e::seedWindowsTraces();
    e2e::OtherProgram other(folder_ + L"\\session-end.txt");
    ASSERT_TRUE(other.ready()) << "window_owner.exe showed no windows";
    e2e::Process process = e2e::Process::start(exe_, L"");
    HWND main = e2e::waitForWindow(process.id(), MainClass, std::wstring(MainTitle));
    ASSERT_NE(main, nullptr);

    EXPECT_EQ(sendQueryEndSession(main), 0);

    // The erase runs without a summary box (a box would keep the program
    // from ending), then the program ends by itself.
    std::optional<DWORD> exitCode = process.waitForExit(60000);
    ASSERT_TRUE(exitCode.has_value()) << "Mirefold.exe did not end after the shutdown erase";
    EXPECT_EQ(*exitCode, 0u);
    EXPECT_TRUE(e2e::registryValueNames(HKEY_CURRENT_USER, e2e::RunMruKey)->empty());

    // Windows (wineboot) asked the other program whether the session may end:
    // a request without force, which lets programs refuse; a forced one
    // would have ended that program, and this test with it, unasked.
    EXPECT_TRUE(e2e::waitUntil([&] { return other.sessionEndQueries() >= 1; }))
        << "the request to shut down never reached the other program";
    EXPECT_TRUE(other.process().running());
}

TEST_F(ScheduleTest, ShutdownDialogFailureUnderWineShowsTheErrorAndKeepsTheWindow) {
    // Wine's shell object does not implement ShutDownWindows: the late-bound
    // call finds the method and gets "not implemented" back.
    writeSettings("SystemShutdownErase=1\r\nSystemShutdownOption=ShowWindow\r\n");
    e2e::seedWindowsTraces();
    e2e::Process process = e2e::Process::start(exe_, L"");
    HWND main = e2e::waitForWindow(process.id(), MainClass, std::wstring(MainTitle));
    ASSERT_NE(main, nullptr);

    EXPECT_EQ(sendQueryEndSession(main), 0);

    std::optional<e2e::MessageBoxInfo> box = e2e::waitForMessageBox(process.id());
    ASSERT_TRUE(box.has_value()) << "no box after the shutdown erase";
    EXPECT_EQ(box->caption, L"Quillmoor");
    EXPECT_EQ(e2e::toUtf8(box->text), "Not implemented.");
    EXPECT_EQ(e2e::editLines(e2e::childWindows(main, L"Edit").at(0)), RunHistoryLog);
    ASSERT_TRUE(e2e::answerMessageBox(*box, IDOK));
    EXPECT_TRUE(process.running());
    EXPECT_TRUE(IsWindowVisible(main));
}

}  // namespace
