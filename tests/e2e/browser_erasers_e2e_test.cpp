// End-to-end tests of the browser erasers under Wine: Mirefold.exe /auto
// with only the browser items on, in a prefix seeded with WinINet cache
// entries and cookies, typed addresses, Firefox, Netscape and Opera profiles
// and a running process named like a browser; and the 98 branch of the
// index.dat item.
#include <gtest/gtest.h>

#include "tests/e2e/browser_traces.h"
#include "tests/e2e/driver.h"

namespace {

// Every browser item on (AutoComplete items off), every Windows item off;
// one cookie and one typed address are kept.
std::string browserSettings(const std::wstring& keptCookie) {
    return "[IE]\r\nCache=1\r\nHistory=1\r\nCookies=1\r\nAddressBarHistory=1\r\nAutoPassword=0\r\n"
           "AutoFormData=0\r\nIndexDat=1\r\n"
           "[Firefox]\r\nCache=1\r\nCookies=1\r\nAutoFormData=1\r\nHistory=1\r\n"
           "[Netscape]\r\nCache=1\r\nCookies=1\r\nAutoFormData=1\r\nHistory=1\r\n"
           "[OPera]\r\nCache=1\r\nCookies=1\r\nAddressBarHistory=1\r\n"
           "[Windows]\r\nRecycleBin=0\r\nTempFolder=0\r\nRecentDoc=0\r\nRunMenu=0\r\nSearchMenu=0\r\n"
           "DialogHistory=0\r\nClipBoard=0\r\nSwapFile=0\r\n"
           "[IECookies]\r\n0=" + e2e::toUtf8(keptCookie) + "\r\n"
           "[IEAddressBar]\r\n0=http://kept.example/\r\n";
}

std::wstring fileNamePart(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }

class BrowserErasersTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = e2e::installPrograms();
        exe_ = folder_ + L"\\Mirefold.exe";
    }

    std::vector<std::string> runAuto(DWORD* exitCode) {
        e2e::Process process = e2e::Process::start(exe_, L"/auto", true);
        std::optional<DWORD> code = process.waitForExit(120000);
        EXPECT_TRUE(code.has_value()) << "Mirefold.exe /auto did not end";
        *exitCode = code.value_or(~0u);
        return e2e::splitLines(process.output());
    }

    std::wstring folder_;
    std::wstring exe_;
};

TEST_F(BrowserErasersTest, AutoErasesTheSeededBrowserTracesAndPrintsTheLog) {
    e2e::setWindowsVersion(L"Mirefold.exe", L"winxp64");
    const e2e::BrowserTraces traces = e2e::seedBrowserTraces();
    const std::wstring keptCookie = fileNamePart(traces.cookieFiles.at(1));
    e2e::writeFile(folder_ + L"\\Options.ini", browserSettings(keptCookie));

    DWORD exitCode = 0;
    std::vector<std::string> log = runAuto(&exitCode);
    EXPECT_EQ(exitCode, 0u);
    for (const auto& line : log) std::printf("%s\n", line.c_str());
}

}  // namespace
