// End-to-end tests of the browser erasers under Wine: Mirefold.exe /auto
// with only the browser items on, in a prefix seeded with WinINet cache
// entries and cookies, typed addresses, Firefox, Netscape and Opera profiles
// and a running process named like a browser; and the 98 branch of the
// index.dat item.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstdio>
#include <stdexcept>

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

long long fileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string specialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return e2e::toUtf8(path);
}

// The log's size text for a count of bytes of 1 KB and more.
std::string kilobytes(long long bytes) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f KB", bytes / 1024.0);
    return text;
}

// Ends a process still running when the test ends.
struct StandInBrowser {
    e2e::Process process;
    static StandInBrowser start(const std::wstring& exe) {
        CreateDirectoryW(e2e::folderOf(exe).c_str(), nullptr);
        const std::wstring seeder = e2e::buildFolder() + L"\\SeedBrowserTraces.exe";
        if (!CopyFileW(seeder.c_str(), exe.c_str(), FALSE)) throw std::runtime_error("cannot copy the stand-in");
        return {e2e::Process::start(exe, L"--wait")};
    }
};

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

std::vector<std::string> itemLines(const std::string& heading, const std::string& line) {
    return {heading, line, heading + " Completed", ""};
}

std::string filesLine(int files, const std::string& size) {
    return std::to_string(files) + " files were erased, " + size + " hard disk space was released.";
}

TEST_F(BrowserErasersTest, AutoErasesTheSeededBrowserTracesAndPrintsTheLog) {
    e2e::setWindowsVersion(L"Mirefold.exe", L"winxp64");
    const e2e::BrowserTraces traces = e2e::seedBrowserTraces();
    const std::wstring keptCookie = traces.cookieFiles.at(1);
    const std::wstring erasedCookie = traces.cookieFiles.at(0);
    e2e::writeFile(folder_ + L"\\Options.ini", browserSettings(fileNamePart(keptCookie)));
    // WinINet's index files: what the index.dat item zero-fills on XP.
    const std::wstring cacheIndex = e2e::toWide(specialFolder(CSIDL_INTERNET_CACHE)) + L"\\Content.IE5\\index.dat";
    const std::wstring historyIndex = e2e::toWide(specialFolder(CSIDL_HISTORY)) + L"\\History.IE5\\index.dat";
    const long long cookieBytes = fileSize(erasedCookie);
    const long long indexBytes = fileSize(cacheIndex) + fileSize(historyIndex);
    ASSERT_GT(cookieBytes, 0);
    ASSERT_GT(indexBytes, 1024);
    StandInBrowser firefox = StandInBrowser::start(L"C:\\Program Files\\Mozilla Firefox\\firefox.exe");
    StandInBrowser explorer = StandInBrowser::start(L"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE");
    StandInBrowser opera = StandInBrowser::start(L"C:\\Program Files\\Opera\\opera.exe");

    DWORD exitCode = 0;
    std::vector<std::string> log = runAuto(&exitCode);
    EXPECT_EQ(exitCode, 0u);

    std::vector<std::string> expected;
    auto add = [&](const std::vector<std::string>& lines) { expected.insert(expected.end(), lines.begin(), lines.end()); };
    add(itemLines("Erasing Internet Explorer Cache ...", filesLine(2, "500 Bytes")));
    add({"Erasing Internet Explorer History ...", "Erasing Internet Explorer History ... Completed", ""});
    add(itemLines("Erasing Internet Explorer Cookies ...", filesLine(1, std::to_string(cookieBytes) + " Bytes")));
    add(itemLines("Erasing IE Address Bar History ...", "3 registry entries were erased."));
    add(itemLines("Erasing IE Index.dat ...", filesLine(2, kilobytes(indexBytes))));
    add(itemLines("Erasing Firefox Cache ...", filesLine(2, "150 Bytes")));
    add(itemLines("Erasing Firefox Cookies ...", filesLine(1, "20 Bytes")));
    add(itemLines("Erasing Firefox AutoComplete Form Data and Passwords ...", filesLine(2, "1020 Bytes")));
    add(itemLines("Erasing Firefox History ...", filesLine(1, "30 Bytes")));
    add(itemLines("Erasing Netscape Cache ...", filesLine(1, "10 Bytes")));
    add(itemLines("Erasing Netscape Cookies ...", filesLine(1, "40 Bytes")));
    add(itemLines("Erasing Netscape AutoComplete Form Data and Passwords ...", filesLine(2, "11 Bytes")));
    add(itemLines("Erasing Netscape History ...", filesLine(1, "60 Bytes")));
    add(itemLines("Erasing Opera Cache ...", filesLine(3, "6 Bytes")));
    add(itemLines("Erasing Opera Cookies ...", filesLine(1, "9 Bytes")));
    add(itemLines("Erasing Opera History ...", filesLine(2, "24 Bytes")));
    add({"All tasks finished successfully.",
         "3 registry entries were erased. " + filesLine(22, kilobytes(500 + cookieBytes + indexBytes + 1380))});
    EXPECT_EQ(log, expected);

    // The URL cache keeps the kept cookie only, with its file; the other
    // entries' files are gone.
    std::vector<e2e::CacheEntry> left = e2e::urlCacheEntries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].localFile, keptCookie);
    EXPECT_TRUE(e2e::fileExists(keptCookie));
    EXPECT_FALSE(e2e::fileExists(erasedCookie));
    for (const auto& page : traces.pageFiles) EXPECT_FALSE(e2e::fileExists(page)) << e2e::toUtf8(page);
    // The typed addresses hold the kept one only.
    EXPECT_EQ(e2e::registryValueNames(HKEY_CURRENT_USER, e2e::TypedUrlsKey), std::vector<std::wstring>{L"url1"});
    EXPECT_EQ(e2e::readRegistryString(HKEY_CURRENT_USER, e2e::TypedUrlsKey, L"url1"), L"http://kept.example/");
    // The index files keep their length, zero-filled.
    EXPECT_EQ(fileSize(cacheIndex) + fileSize(historyIndex), indexBytes);
    // What the profiles keep: files that are no target, a cache's deeper
    // folder, a profile whose name begins with a dot.
    EXPECT_EQ(e2e::filesUnder(e2e::folderOf(traces.firefoxProfile)),
              (std::vector<std::wstring>{L".dot-profile\\cookies.txt", L"k3x9.default\\Cache\\deeper\\kept",
                                         L"k3x9.default\\prefs.js"}));
    EXPECT_TRUE(e2e::filesUnder(traces.netscapeData).empty());
    EXPECT_EQ(e2e::filesUnder(traces.operaProfile),
              (std::vector<std::wstring>{L"Cache4\\sub\\kept.tmp", L"opera6.ini"}));
    // Internet Explorer and Firefox were ended; Opera never is.
    EXPECT_TRUE(e2e::waitUntil([&] { return !firefox.process.running() && !explorer.process.running(); }, 5000));
    EXPECT_TRUE(opera.process.running());
}

// Windows 98: the index.dat item walks the cache and history folders
// themselves (their index files lie in subfolders, which it reaches).
TEST_F(BrowserErasersTest, IndexDatItemUnderWindows98) {
    e2e::setWindowsVersion(L"Mirefold.exe", L"win98");
    e2e::seedBrowserTraces();
    e2e::writeFile(folder_ + L"\\Options.ini",
                   "[IE]\r\nCache=0\r\nHistory=0\r\nCookies=0\r\nAddressBarHistory=0\r\nIndexDat=1\r\n"
                   "[Firefox]\r\nCache=0\r\nCookies=0\r\nAutoFormData=0\r\nHistory=0\r\n"
                   "[Netscape]\r\nCache=0\r\nCookies=0\r\nAutoFormData=0\r\nHistory=0\r\n"
                   "[OPera]\r\nCache=0\r\nCookies=0\r\nAddressBarHistory=0\r\n"
                   "[Windows]\r\nRecycleBin=0\r\nTempFolder=0\r\nRecentDoc=0\r\nDialogHistory=0\r\nClipBoard=0\r\n");
    const std::wstring cacheIndex = e2e::toWide(specialFolder(CSIDL_INTERNET_CACHE)) + L"\\Content.IE5\\index.dat";
    const std::wstring historyIndex = e2e::toWide(specialFolder(CSIDL_HISTORY)) + L"\\History.IE5\\index.dat";
    const long long indexBytes = fileSize(cacheIndex) + fileSize(historyIndex);

    DWORD exitCode = 0;
    std::vector<std::string> log = runAuto(&exitCode);
    EXPECT_EQ(exitCode, 0u);
    std::vector<std::string> expected = itemLines("Erasing IE Index.dat ...", filesLine(2, kilobytes(indexBytes)));
    expected.push_back("All tasks finished successfully.");
    expected.push_back("0 registry entries were erased. " + filesLine(2, kilobytes(indexBytes)));
    EXPECT_EQ(log, expected);

    // A second run finds them wiped (first byte 0) and counts nothing.
    log = runAuto(&exitCode);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], "0 file was erased.");
}

}  // namespace
