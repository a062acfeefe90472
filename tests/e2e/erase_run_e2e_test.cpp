// End-to-end tests of the erase run under Wine: Mirefold.exe /auto in a
// prefix seeded with real traces (temporary folder, Recent shortcuts, Run and
// Open/Save histories, clipboard, Recycle Bin, the swap-file flag by Windows
// version), the single-instance check of /auto, and one run through the
// Erase button of the window.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/e2e/traces.h"

namespace {

// Only the Windows items are switched on, so the log does not depend on the
// browser erasers; the Search history item stays at its default (off).
const char* const WindowsItemsOnly =
    "[IE]\r\nCache=0\r\nHistory=0\r\nCookies=0\r\nAddressBarHistory=0\r\nAutoPassword=0\r\n"
    "AutoFormData=0\r\nIndexDat=0\r\n"
    "[Firefox]\r\nCache=0\r\nCookies=0\r\nAutoFormData=0\r\nHistory=0\r\n"
    "[Netscape]\r\nCache=0\r\nCookies=0\r\nAutoFormData=0\r\nHistory=0\r\n"
    "[OPera]\r\nCache=0\r\nCookies=0\r\nAddressBarHistory=0\r\n";

// The [Windows] section follows the browser sections, all switched off; windowsSection must supply
// its own CRLF line endings.
std::string settings(const std::string& windowsSection) {
    return std::string(WindowsItemsOnly) + "[Windows]\r\n" + windowsSection;
}

// Under HKEY_LOCAL_MACHINE; ClearPageFileAtShutdown there is what the swap-file item is checked
// against.
const std::wstring MemoryManagementKey = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";

class EraseRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before every test and copies both programs from the build again, so each test
        // starts a fresh Mirefold.exe beside the Options.ini it writes.
        folder_ = e2e::installPrograms();
        exe_ = folder_ + L"\\Mirefold.exe";
    }

    // Runs "Mirefold.exe /auto" to its end; its console output as lines.
    std::vector<std::string> runAuto(DWORD* exitCode) {
        // Output is captured to read the console log; a run gets 120 s to end.
        e2e::Process process = e2e::Process::start(exe_, L"/auto", true);
        std::optional<DWORD> code = process.waitForExit(120000);
        EXPECT_TRUE(code.has_value()) << "Mirefold.exe /auto did not end";
        *exitCode = code.value_or(~0u);
        // When the run did not end, the exit code is ~0u (4294967295) and the log may be partial;
        // the Process destructor then kills the program.
        return e2e::splitLines(process.output());
    }

    std::wstring folder_;
    std::wstring exe_;
};

TEST_F(EraseRunTest, AutoErasesTheSeededWindowsTracesAndPrintsTheLog) {
    // Every Windows item is on except the Search history.
    e2e::writeFile(folder_ + L"\\Options.ini",
                   settings("RecycleBin=1\r\nTempFolder=1\r\nRecentDoc=1\r\nRunMenu=1\r\nSearchMenu=0\r\n"
                            "DialogHistory=1\r\nClipBoard=1\r\nSwapFile=1\r\n"));
    // winxp64 makes the swap-file item set the page-file flag checked at the end.
    e2e::setWindowsVersion(L"Mirefold.exe", L"winxp64");
    e2e::SeededTraces traces = e2e::seedWindowsTraces();

    DWORD exitCode = 0;
    std::vector<std::string> log = runAuto(&exitCode);
    EXPECT_EQ(exitCode, 0u);
    // The final line sums the items: 3 + 6 = 9 registry entries, 3 + 2 = 5 files and 35 + 150 =
    // 185 bytes. The Recycle Bin, clipboard and swap-file items print no count line, and an empty
    // line follows each item.
    std::vector<std::string> expected = {
        "Empty Windows Recycle Bin ...",
        "Empty Windows Recycle Bin ... Completed",
        "",
        "Erasing Temptory Files Directory ...",
        "3 files were erased, 35 Bytes hard disk space was released.",
        "Erasing Temptory Files Directory ... Completed",
        "",
        "Erasing Recent Documents History ...",
        "2 files were erased, 150 Bytes hard disk space was released.",
        "Erasing Recent Documents History ... Completed",
        "",
        "Erasing Start Menu Run History ...",
        "3 registry entries were erased.",
        "Erasing Start Menu Run History ... Completed",
        "",
        "Erasing Dialog History ...",
        "6 registry entries were erased.",
        "Erasing Dialog History ... Completed",
        "",
        "Erasing Contents of ClipBoard ...",
        "Erasing Contents of ClipBoard ... Completed",
        "",
        "Erasing Windows Swap File ...",
        "Erasing Windows Swap File ... Completed",
        "",
        "All tasks finished successfully.",
        "9 registry entries were erased. 5 files were erased, 185 Bytes hard disk space was released.",
    };
    // Vector equality also checks the order and the number of lines.
    EXPECT_EQ(log, expected);

    // The temporary folder keeps only its dot-folder (with its file).
    EXPECT_EQ(e2e::folderEntries(traces.tempFolder), std::vector<std::wstring>{L".keep"});
    EXPECT_TRUE(e2e::fileExists(traces.tempFolder + L"\\.keep\\kept.txt"));
    // Recent loses its shortcuts, nothing else.
    EXPECT_EQ(e2e::folderEntries(traces.recentFolder), std::vector<std::wstring>{L"notes.txt"});
    // The histories lose their values; the keys and subkeys stay.
    EXPECT_TRUE(e2e::registryValueNames(HKEY_CURRENT_USER, e2e::RunMruKey)->empty());
    // The keys must still exist, since only their values are expected to go.
    EXPECT_TRUE(e2e::registryValueNames(HKEY_CURRENT_USER, e2e::OpenSaveMruKey)->empty());
    EXPECT_TRUE(e2e::registryValueNames(HKEY_CURRENT_USER, e2e::OpenSaveMruKey + L"\\txt")->empty());
    EXPECT_TRUE(e2e::registryValueNames(HKEY_CURRENT_USER, e2e::OpenSaveMruKey + L"\\doc")->empty());
    EXPECT_EQ(e2e::recycleBinItems(), 0);
    EXPECT_FALSE(e2e::clipboardHasText());
    // The flag was asked for under winxp64, so it reads 1.
    EXPECT_EQ(e2e::readRegistryDword(HKEY_LOCAL_MACHINE, MemoryManagementKey, L"ClearPageFileAtShutdown"), 1u);
}

// The swap-file item asks Windows to clear the page file only on the NT 5
// family: set under XP, left alone under 98.
void expectSwapFileFlag(const std::wstring& exe, const std::wstring& version, std::optional<DWORD> expected) {
    // Only the swap-file item is on, so its line comes first in the log.
    e2e::writeFile(e2e::folderOf(exe) + L"\\Options.ini",
                   settings("RecycleBin=0\r\nTempFolder=0\r\nRecentDoc=0\r\nRunMenu=0\r\nSearchMenu=0\r\n"
                            "DialogHistory=0\r\nClipBoard=0\r\nSwapFile=1\r\n"));
    e2e::setWindowsVersion(L"Mirefold.exe", version);
    // Deleting the flag first means a value left by an earlier run cannot satisfy the check.
    e2e::deleteRegistryValue(HKEY_LOCAL_MACHINE, MemoryManagementKey, L"ClearPageFileAtShutdown");

    e2e::Process process = e2e::Process::start(exe, L"/auto", true);
    std::optional<DWORD> code = process.waitForExit(120000);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0u) << process.output();
    std::vector<std::string> log = e2e::splitLines(process.output());
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Erasing Windows Swap File ...");
    // The summary line is last, so the line before it is the success line.
    EXPECT_EQ(log[log.size() - 2], "All tasks finished successfully.");
    EXPECT_EQ(e2e::readRegistryDword(HKEY_LOCAL_MACHINE, MemoryManagementKey, L"ClearPageFileAtShutdown"), expected)
        << "Windows version " << e2e::toUtf8(version);
}

TEST_F(EraseRunTest, SwapFileFlagIsSetUnderWindowsXp) { expectSwapFileFlag(exe_, L"winxp64", 1u); }

// Under win98 the value must still be missing, which readRegistryDword reports as nullopt.
TEST_F(EraseRunTest, SwapFileFlagIsLeftAloneUnderWindows98) { expectSwapFileFlag(exe_, L"win98", std::nullopt); }

TEST_F(EraseRunTest, AutoRefusesToStartBesideARunningCopy) {
    // A first copy without /auto; waiting for its main window ensures it is up before the second
    // copy starts.
    e2e::Process first = e2e::Process::start(exe_, L"");
    ASSERT_NE(e2e::waitForWindow(first.id(), L"TFrmMain", std::wstring(L"Quillmoor")), nullptr);

    DWORD exitCode = 0;
    std::vector<std::string> log = runAuto(&exitCode);
    EXPECT_NE(exitCode, 0u);
    // The refusing copy prints exactly one line, ends with a non-zero code and leaves the first
    // copy running.
    EXPECT_EQ(log, std::vector<std::string>{"Quillmoor already starts!"});
    EXPECT_TRUE(first.running());
}

TEST_F(EraseRunTest, EraseButtonRunsAndShowsTheSummaryBox) {
    // Only the Run history is on, so three registry entries and no files are counted.
    e2e::writeFile(folder_ + L"\\Options.ini",
                   settings("RecycleBin=0\r\nTempFolder=0\r\nRecentDoc=0\r\nRunMenu=1\r\nSearchMenu=0\r\n"
                            "DialogHistory=0\r\nClipBoard=0\r\nSwapFile=0\r\n"));
    e2e::seedWindowsTraces();
    e2e::Process process = e2e::Process::start(exe_, L"");
    HWND main = e2e::waitForWindow(process.id(), L"TFrmMain", std::wstring(L"Quillmoor"));
    ASSERT_NE(main, nullptr);

    e2e::clickButton(e2e::findChild(main, L"Button", L"Erase"));
    std::optional<e2e::MessageBoxInfo> box = e2e::waitForMessageBox(process.id());
    ASSERT_TRUE(box.has_value()) << "no summary box after the run";
    // Zero bytes are written with the singular "Byte".
    const std::wstring summary = L"3 registry entries were erased. 0 files were erased, 0 Byte hard disk space was released.";
    EXPECT_EQ(box->caption, L"Information");
    EXPECT_EQ(box->text, summary);
    ASSERT_TRUE(e2e::answerMessageBox(*box, IDOK));

    HWND erase = nullptr;
    // Waits until a button reading "Erase" is present again after the box has been answered.
    EXPECT_TRUE(e2e::waitUntil([&] {
        erase = e2e::findChild(main, L"Button", L"Erase");
        return erase != nullptr;
    })) << "the button does not read \"Erase\" again";
    // The first Edit child of the main window holds the log.
    std::vector<std::string> log = e2e::editLines(e2e::childWindows(main, L"Edit").at(0));
    std::vector<std::string> expected = {
        "Erasing Start Menu Run History ...",
        "3 registry entries were erased.",
        "Erasing Start Menu Run History ... Completed",
        "",
        "All tasks finished successfully.",
        e2e::toUtf8(summary),
    };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(e2e::registryValueNames(HKEY_CURRENT_USER, e2e::RunMruKey)->empty());
}

// A temporary folder of 300 characters (TEMP and TMP both) is erased where
// it is; the root of C: (the program's folder and settings among what lies
// below it) stays as it was, and the run finishes.
TEST_F(EraseRunTest, LongTemporaryFolderIsErasedWhereItIsAndTheDriveRootStays) {
    e2e::writeFile(folder_ + L"\\Options.ini",
                   settings("RecycleBin=0\r\nTempFolder=1\r\nRecentDoc=0\r\nRunMenu=0\r\nSearchMenu=0\r\n"
                            "DialogHistory=0\r\nClipBoard=0\r\nSwapFile=0\r\n"));
    // 3 + 150 = 153 characters; adding the backslash and 146 more gives the asserted 300.
    const std::wstring outer = L"C:\\" + std::wstring(150, L't');
    const std::wstring temp = outer + L"\\" + std::wstring(146, L'u');
    ASSERT_EQ(temp.size(), 300u);
    const std::wstring longForm = L"\\\\?\\";
    ASSERT_TRUE(CreateDirectoryW((longForm + outer).c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((longForm + temp).c_str(), nullptr));
    // 3000 bytes appear in the log as 3000 / 1024 = 2.93 KB.
    e2e::writeFile(longForm + temp + L"\\draft.tmp", std::string(3000, 'd'));
    e2e::writeFile(L"C:\\root-marker.txt", "stays");
    // A snapshot of the root of C:, compared again after the run.
    const std::vector<std::wstring> rootBefore = e2e::folderEntries(L"C:");
    // CreateProcessW is given no environment block, so the child inherits these TEMP and TMP
    // values.
    ASSERT_TRUE(SetEnvironmentVariableW(L"TEMP", temp.c_str()));
    ASSERT_TRUE(SetEnvironmentVariableW(L"TMP", temp.c_str()));

    DWORD exitCode = 0;
    std::vector<std::string> log = runAuto(&exitCode);
    // Passing nullptr removes both variables from the test process.
    SetEnvironmentVariableW(L"TEMP", nullptr);
    SetEnvironmentVariableW(L"TMP", nullptr);

    EXPECT_EQ(exitCode, 0u);
    const std::vector<std::string> expected = {
        "Erasing Temptory Files Directory ...",
        "1 files were erased, 2.93 KB hard disk space was released.",
        "Erasing Temptory Files Directory ... Completed",
        "",
        "All tasks finished successfully.",
        "0 registry entries were erased. 1 files were erased, 2.93 KB hard disk space was released.",
    };
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(e2e::fileExists(longForm + temp + L"\\draft.tmp"));
    // The root must list exactly the same names as before the run.
    EXPECT_EQ(e2e::folderEntries(L"C:"), rootBefore);
    EXPECT_TRUE(e2e::fileExists(L"C:\\root-marker.txt"));
    EXPECT_TRUE(e2e::fileExists(folder_ + L"\\Options.ini"));
    EXPECT_TRUE(e2e::fileExists(exe_));
}

}  // namespace
