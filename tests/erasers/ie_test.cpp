// The Internet Explorer erasers on the simulated machine: the cache and
// cookie items over the URL cache (selection, keep list, counts only for
// entries really gone, a stop), the history object, the typed addresses with
// their keep list, the index.dat files by Windows kind, and the process killer.
#include <gtest/gtest.h>

#include <algorithm>

#include "erasers/ie.h"
#include "erasers/kill_process.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/sim/sim_browsers.h"
#include "settings/ini_file.h"
#include "tests/erasers/eraser_fixture.h"

namespace {

// The line the erasers leave when they erased nothing. Both items log it on an empty cache (see
// EmptyCacheLeavesThePlaceholder).
const char* const Placeholder = "0 file was erased.";
const std::string CacheRoot = "C:\\Documents and Settings\\User\\Local Settings\\Temporary Internet Files";
const std::string HistoryRoot = "C:\\Documents and Settings\\User\\Local Settings\\History";
const std::string Content = CacheRoot + "\\Content.IE5";
const std::string Cookies = "C:\\Documents and Settings\\User\\Cookies";
// The options file the erasers read their keep lists from. A test that never writes it runs with
// no keep list.
const std::string SettingsPath = "C:\\Program Files\\Quillmoor\\Options.ini";

// Source URLs in the order the simulated cache returns them, so comparisons check order as well.
std::vector<std::string> cachedUrls() {
    std::vector<std::string> urls;
    for (const auto& entry : sim::urlCacheEntries()) urls.push_back(entry.sourceUrl);
    return urls;
}

class IECacheTest : public EraserTest {
protected:
    // An entry with a local file of `size` bytes.
    static void addEntry(const std::string& url, const std::string& localFile, int64_t size, bool cookie) {
        sim::writeFile(localFile, std::string(static_cast<size_t>(size), 'x'));
        // Cookie entries carry CookieCacheEntry ORed into the flags. That flag is what the cache
        // and cookie items choose by.
        sim::addUrlCacheEntry({url, localFile, cookie ? platform::CookieCacheEntry | 1u : 1u, size});
    }
    static void addPage(const std::string& name, int64_t size) {
        addEntry("http://example.com/" + name, Content + "\\ABCD1234\\" + name, size, false);
    }
    static void addCookie(const std::string& fileName, int64_t size, const std::string& folder = Cookies) {
        addEntry("Cookie:user@" + fileName, folder + "\\" + fileName, size, true);
    }
    static void writeSettings(const std::string& text) { sim::writeFile(SettingsPath, text); }
};

// RunFiles starts at 1 to show the item adds to it. The two pages give 1 + 2 = 3 files and 1000 +
// 23 = 1023 bytes, while the cookie entry and its 70-byte file stay.
TEST_F(IECacheTest, CacheItemErasesEveryEntryButTheCookiesAndCountsThem) {
    addPage("index.html", 1000);
    addCookie("user@example[1].txt", 70);
    addPage("logo.gif", 23);
    EraseCounters.RunFiles = 1;

    EraseIECache(log());

    EXPECT_EQ(cachedUrls(), std::vector<std::string>{"Cookie:user@user@example[1].txt"});
    EXPECT_EQ(lines(), std::vector<std::string>{"2 files were erased, 1023 Bytes hard disk space was released."});
    EXPECT_FALSE(platform::fileExists(Content + "\\ABCD1234\\index.html"));
    EXPECT_EQ(sim::fileContent(Cookies + "\\user@example[1].txt"), std::string(70, 'x'));
    EXPECT_EQ(EraseCounters.RunFiles, 3);
    EXPECT_EQ(EraseCounters.RunBytes, 1023);
}

TEST_F(IECacheTest, CookieItemLeavesEveryOtherEntry) {
    addPage("index.html", 1000);
    addCookie("user@example[1].txt", 70);

    // No options file was written, so there is no keep list and every cookie goes.
    EraseIECookies(SettingsPath, log());

    EXPECT_EQ(cachedUrls(), std::vector<std::string>{"http://example.com/index.html"});
    EXPECT_EQ(lines(), std::vector<std::string>{"1 files were erased, 70 Bytes hard disk space was released."});
    EXPECT_EQ(EraseCounters.RunFiles, 1);
}

struct KeepCase {
    const char* name;
    const char* keepSection;  // the [IECookies] section's lines
    std::vector<std::string> survivors;
};

class CookieKeepList : public IECacheTest, public ::testing::WithParamInterface<KeepCase> {};

// The keep list is matched against bare file names, case-sensitively. "alpha[1].txt" keeps only
// the lower-case one, and "Cookies\\beta[2].txt" keeps nothing.
TEST_P(CookieKeepList, KeepsExactlyTheListedFileNames) {
    writeSettings(std::string("[IECookies]\r\n") + GetParam().keepSection);
    // Names that differ in case only live in different folders.
    addCookie("alpha[1].txt", 10);
    addCookie("Alpha[1].txt", 10, Cookies + "\\Low");
    addCookie("beta[2].txt", 10);

    EraseIECookies(SettingsPath, log());

    std::vector<std::string> left;
    for (const auto& entry : sim::urlCacheEntries()) {
        // Takes the file name after the last backslash so survivors can be compared by name alone.
        left.push_back(entry.localFile.substr(entry.localFile.find_last_of('\\') + 1));
        EXPECT_TRUE(platform::fileExists(entry.localFile)) << entry.localFile;
    }
    // Survivors follow the cache's order. In TwoKept that is Alpha then beta, whatever order the
    // list names them.
    EXPECT_EQ(left, GetParam().survivors);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CookieKeepList,
    ::testing::Values(KeepCase{"EmptyList", "", {}},
                      KeepCase{"ExactCaseOnly", "0=alpha[1].txt\r\n", {"alpha[1].txt"}},
                      KeepCase{"TwoKept", "0=beta[2].txt\r\n1=Alpha[1].txt\r\n", {"Alpha[1].txt", "beta[2].txt"}},
                      KeepCase{"FolderPartNotCompared", "0=Cookies\\beta[2].txt\r\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The locked entry stays in the cache and is not counted, so only done.html's 5 bytes are
// reported.
TEST_F(IECacheTest, EntryThatCannotBeDeletedIsNotCounted) {
    addPage("in-use.html", 300);
    addPage("done.html", 5);
    sim::setUrlCacheEntryLocked("http://example.com/in-use.html", true);

    EraseIECache(log());

    EXPECT_EQ(cachedUrls(), std::vector<std::string>{"http://example.com/in-use.html"});
    EXPECT_EQ(lines(), std::vector<std::string>{"1 files were erased, 5 Bytes hard disk space was released."});
    // Its file was still zero-filled and truncated on the way.
    EXPECT_EQ(sim::fileContent(Content + "\\ABCD1234\\in-use.html"), "");
}

TEST_F(IECacheTest, LocalFileTheSystemLeavesBehindIsDeleted) {
    // Makes the simulated cache drop an entry but leave its file, so the erasers must delete the
    // leftover file themselves.
    sim::setUrlCacheDeletionKeepsFiles(true);
    addPage("index.html", 1000);
    addCookie("user@example[1].txt", 70);

    EraseIECache(log());
    EraseIECookies(SettingsPath, log());

    EXPECT_TRUE(sim::urlCacheEntries().empty());
    EXPECT_FALSE(platform::fileExists(Content + "\\ABCD1234\\index.html"));
    EXPECT_FALSE(platform::fileExists(Cookies + "\\user@example[1].txt"));
}

TEST_F(IECacheTest, LocalFileIsZeroFilledBeforeItGoes) {
    sim::setUrlCacheDeletionKeepsFiles(true);  // so the last state of the file stays visible to the observer
    addPage("secret.html", 3);
    std::vector<std::string> closes;
    // Records each content written. The first record holding three zero bytes shows the zero fill
    // happens before the file is deleted.
    sim::setWriteObserver([&](const std::string&, const std::string& content) { closes.push_back(content); });

    EraseIECache(log());

    ASSERT_FALSE(closes.empty());
    EXPECT_EQ(closes.front(), std::string(3, '\0'));
}

// The cache file has a second name. Its data is not overwritten, yet the entry still goes and is
// counted with its 6 bytes.
TEST_F(IECacheTest, LocalFileWithAnotherNameIsNotWritten) {
    addPage("shared.html", 6);
    sim::makeDirectory("C:\\Documents");
    sim::addHardLink(Content + "\\ABCD1234\\shared.html", "C:\\Documents\\shared.html");

    EraseIECache(log());

    // The entry goes (and with it this name); the data stays for the other name.
    EXPECT_TRUE(sim::urlCacheEntries().empty());
    EXPECT_EQ(sim::fileContent("C:\\Documents\\shared.html"), std::string(6, 'x'));
    EXPECT_EQ(lines(), std::vector<std::string>{"1 files were erased, 6 Bytes hard disk space was released."});
}

// The first write sets the stop, so the first entry completes and is logged as 1 file and 10
// bytes. The other two stay, and nothing reaches the run totals.
TEST_F(IECacheTest, StopDuringTheCacheItemAddsNothingToTheRunTotals) {
    addPage("first.html", 10);
    addPage("second.html", 20);
    addPage("third.html", 30);
    // The stop arrives while the first entry's file is zero-filled.
    sim::setWriteObserver([](const std::string&, const std::string&) { StopRequested = true; });

    EraseIECache(log());

    EXPECT_EQ(lines(), std::vector<std::string>{"1 files were erased, 10 Bytes hard disk space was released."});
    EXPECT_EQ(cachedUrls(), (std::vector<std::string>{"http://example.com/second.html", "http://example.com/third.html"}));
    EXPECT_EQ(EraseCounters.ItemFiles, 1);
    EXPECT_EQ(EraseCounters.RunFiles, 0);
    EXPECT_EQ(EraseCounters.RunBytes, 0);
}

TEST_F(IECacheTest, EmptyCacheLeavesThePlaceholder) {
    // Each item logs its own Placeholder, so two calls give two lines.
    EraseIECache(log());
    EraseIECookies(SettingsPath, log());
    EXPECT_EQ(lines(), (std::vector<std::string>{Placeholder, Placeholder}));
}

// ---- History ------------------------------------------------------------------

TEST_F(EraserTest, HistoryItemClearsTheUrlHistory) {
    sim::addUrlHistoryEntry("http://example.com/");
    // EraseIEHistory takes no log and writes no line.
    EraseIEHistory();
    EXPECT_TRUE(sim::urlHistoryEntries().empty());
    EXPECT_TRUE(lines().empty());
}

TEST_F(EraserTest, HistoryItemIgnoresTheAnswerOfClearHistory) {
    // The failing answer is given, yet exactly one call is made and nothing is thrown.
    sim::setClearHistoryResult(static_cast<long>(0x80004001));  // E_NOTIMPL, as Wine answers
    EXPECT_NO_THROW(EraseIEHistory());
    EXPECT_EQ(sim::clearHistoryCalls(), 1);
}

TEST_F(EraserTest, HistoryObjectThatCannotBeCreatedReachesTheRun) {
    sim::setUrlHistoryAvailable(false);
    // Failing to create the history object is not swallowed: a platform::Error leaves the item.
    EXPECT_THROW(EraseIEHistory(), platform::Error);
}

// ---- Typed addresses ----------------------------------------------------------

const std::string TypedUrls = "\\Software\\Microsoft\\Internet Explorer\\TypedURLs";

struct TypedCase {
    const char* name;
    // An empty valuesBefore stands for a key that does not exist.
    std::vector<std::string> valuesBefore;  // empty: the key is missing
    const char* keepSection;
    std::vector<std::string> expectedLines;
    std::vector<std::pair<std::string, std::string>> valuesAfter;  // empty with no key: key missing
    bool keyAfter;
};

class TypedUrlsCases : public EraserTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedUrlsCases, DeletesAllAndWritesTheKeepListBack) {
    const TypedCase& c = GetParam();
    if (!c.valuesBefore.empty()) addKeyWithValues(TypedUrls, c.valuesBefore);
    sim::writeFile(SettingsPath, std::string("[IEAddressBar]\r\n") + c.keepSection);
    const uint32_t browser = sim::addProcess("IEXPLORE.EXE");
    // The run count starts at 2, so after five values it must be 2 + 5 = 7. With the key missing
    // it must stay 2.
    EraseCounters.RunRegistryEntries = 2;

    EraseIETypedUrls(SettingsPath, log());

    EXPECT_EQ(lines(), c.expectedLines);
    auto key = platform::RegKey::open(platform::RegRoot::CurrentUser, TypedUrls);
    ASSERT_EQ(key.has_value(), c.keyAfter);
    if (key) {
        std::vector<std::pair<std::string, std::string>> after;
        // "?" marks a value that could not be read as a string.
        for (const auto& name : key->valueNames()) after.emplace_back(name, key->readString(name).value_or("?"));
        EXPECT_EQ(after, c.valuesAfter);
    }
    EXPECT_EQ(EraseCounters.RunRegistryEntries, 2 + static_cast<int64_t>(c.valuesBefore.size()));
    for (const auto& process : sim::runningProcesses()) EXPECT_NE(process.id, browser) << "the browser still runs";
}

// A missing key gets no log line. It is created only when there is something to keep, and one
// erased value is logged in the singular.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedUrlsCases,
    ::testing::Values(
        TypedCase{"FiveValuesTwoKept",
                  {"url1", "url2", "url3", "url4", "url5"},
                  "0=http://b.example/\r\n1=http://a.example/\r\n",
                  {"5 registry entries were erased."},
                  {{"url1", "http://b.example/"}, {"url2", "http://a.example/"}},
                  true},
        TypedCase{"MissingKeyWithKeepList", {}, "0=http://kept.example/\r\n", {}, {{"url1", "http://kept.example/"}}, true},
        TypedCase{"MissingKeyEmptyList", {}, "", {}, {}, false},
        TypedCase{"OneValueNoKeepList", {"url1"}, "", {"1 registry entry was erased."}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- index.dat ----------------------------------------------------------------

class IndexDatTest : public EraserTest {
protected:
    // Adds the Placeholder first. When files are erased the log then shows one count line in its
    // place; when none are, the Placeholder remains.
    void runItem() {
        log().addLine(Placeholder);
        EraseIEIndexDat(log());
    }
};

// On the default simulated version, index.dat under the Content.IE5 and History.IE5 trees is
// zero-filled at its own length: 19 + 3 + 8 = 30 bytes. The one directly under CacheRoot is left
// alone.
TEST_F(IndexDatTest, NtZeroFillsTheIndexFilesOfBothTreesInPlace) {
    sim::writeFile(Content + "\\index.dat", "Client UrlCache MMF");  // 19 bytes
    sim::writeFile(Content + "\\ABCD1234\\index.dat", "xyz");
    sim::writeFile(HistoryRoot + "\\History.IE5\\MSHist01\\index.dat", "history!");
    sim::writeFile(CacheRoot + "\\index.dat", "outside Content.IE5");

    runItem();

    EXPECT_EQ(sim::fileContent(Content + "\\index.dat"), std::string(19, '\0'));
    EXPECT_EQ(sim::fileContent(Content + "\\ABCD1234\\index.dat"), std::string(3, '\0'));
    EXPECT_EQ(sim::fileContent(HistoryRoot + "\\History.IE5\\MSHist01\\index.dat"), std::string(8, '\0'));
    EXPECT_EQ(sim::fileContent(CacheRoot + "\\index.dat"), "outside Content.IE5");
    EXPECT_EQ(lines(), std::vector<std::string>{"3 files were erased, 30 Bytes hard disk space was released."});
    EXPECT_EQ(EraseCounters.RunFiles, 3);
    EXPECT_EQ(EraseCounters.RunBytes, 30);
}

// An index file whose first byte is already zero is neither rewritten nor counted. Its subfolders
// are skipped too, so "deeper" survives.
TEST_F(IndexDatTest, IndexFileStartingWithZeroIsNotCountedAndItsSubfoldersNotVisited) {
    sim::writeFile(Content + "\\index.dat", std::string("\0abc", 4));
    sim::writeFile(Content + "\\ABCD1234\\index.dat", "deeper");

    runItem();

    EXPECT_EQ(sim::fileContent(Content + "\\index.dat"), std::string("\0abc", 4));
    EXPECT_EQ(sim::fileContent(Content + "\\ABCD1234\\index.dat"), "deeper");
    EXPECT_EQ(lines(), std::vector<std::string>{Placeholder});
}

// On the version the test names 9x, the whole cache folder is walked. Both 8-byte files are
// zeroed, giving 16 bytes.
TEST_F(IndexDatTest, Win9xWipesTheFoldersThemselves) {
    sim::setOsVersion({4, 10, 2222, false});
    sim::writeFile(CacheRoot + "\\index.dat", "9x cache");
    sim::writeFile(Content + "\\index.dat", "nt cache");

    runItem();

    EXPECT_EQ(sim::fileContent(CacheRoot + "\\index.dat"), std::string(8, '\0'));
    // Content.IE5 is a subfolder of the 9x cache folder, so it is reached too.
    EXPECT_EQ(sim::fileContent(Content + "\\index.dat"), std::string(8, '\0'));
    EXPECT_EQ(lines(), std::vector<std::string>{"2 files were erased, 16 Bytes hard disk space was released."});
}

TEST_F(IndexDatTest, OtherKindsWipeNothing) {
    for (const platform::OsVersion version : {platform::OsVersion{4, 0, 1381, true}, platform::OsVersion{6, 0, 6000, true}}) {
        // The log is cleared on each pass so each version is judged by its own single line.
        log().clear();
        sim::setOsVersion(version);
        sim::writeFile(Content + "\\index.dat", "kept");
        runItem();
        EXPECT_EQ(sim::fileContent(Content + "\\index.dat"), "kept");
        EXPECT_EQ(lines(), std::vector<std::string>{Placeholder});
    }
}

// The history folder lookup fails for all three runs. The cache folder is then empty and then
// relative, and neither the junction's target nor C:\index.dat is written.
TEST_F(IndexDatTest, LinksAndFailedLookupsAreNeverWrittenThrough) {
    sim::writeFile("C:\\Elsewhere\\index.dat", "not the cache's");
    sim::addJunction(Content + "\\Linked", "C:\\Elsewhere");
    sim::writeFile("C:\\index.dat", "root");
    sim::setSpecialFolder(platform::CsidlHistory, std::nullopt);

    runItem();
    sim::setSpecialFolder(platform::CsidlInternetCache, "");
    runItem();
    sim::setSpecialFolder(platform::CsidlInternetCache, "Content.IE5");
    runItem();

    EXPECT_EQ(sim::fileContent("C:\\Elsewhere\\index.dat"), "not the cache's");
    EXPECT_EQ(sim::fileContent("C:\\index.dat"), "root");
    EXPECT_EQ(lines(), (std::vector<std::string>{Placeholder, Placeholder, Placeholder}));
}

// A hard-linked index.dat is skipped and not counted. Unlike a locked one, its subfolders are
// still visited, so "below" is zeroed (5 bytes).
TEST_F(IndexDatTest, IndexFileWithAnotherNameIsNeitherWrittenNorCounted) {
    sim::writeFile(Content + "\\index.dat", "linked");
    sim::makeDirectory("C:\\Backup");
    sim::addHardLink(Content + "\\index.dat", "C:\\Backup\\index.dat");
    sim::writeFile(Content + "\\ABCD1234\\index.dat", "below");

    runItem();

    EXPECT_EQ(sim::fileContent("C:\\Backup\\index.dat"), "linked");
    EXPECT_EQ(sim::fileContent(Content + "\\ABCD1234\\index.dat"), std::string(5, '\0'));
    EXPECT_EQ(lines(), std::vector<std::string>{"1 files were erased, 5 Bytes hard disk space was released."});
}

// A locked index.dat is skipped together with its subfolders, while the History tree is still done
// (4 bytes).
TEST_F(IndexDatTest, IndexFileHeldOpenIsSkippedWithItsSubfolders) {
    sim::writeFile(Content + "\\index.dat", "in use");
    sim::writeFile(Content + "\\ABCD1234\\index.dat", "below");
    sim::setFileLocked(Content + "\\index.dat", true);
    sim::writeFile(HistoryRoot + "\\History.IE5\\index.dat", "hist");

    runItem();

    EXPECT_EQ(sim::fileContent(Content + "\\ABCD1234\\index.dat"), "below");
    EXPECT_EQ(sim::fileContent(HistoryRoot + "\\History.IE5\\index.dat"), std::string(4, '\0'));
    EXPECT_EQ(lines(), std::vector<std::string>{"1 files were erased, 4 Bytes hard disk space was released."});
}

// ---- KillProcessByName ----------------------------------------------------------

TEST_F(EraserTest, KillProcessByNameMatchesTheFileNameOrTheWholeNameInAnyCase) {
    const uint32_t fullPath = sim::addProcess("C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE");
    const uint32_t plain = sim::addProcess("iexplore.exe");
    const uint32_t other = sim::addProcess("myiexplore.exe");
    const uint32_t editor = sim::addProcess("notepad.exe");

    // Matches the file name of a full path, or the whole name, with case ignored. "myiexplore.exe"
    // is not matched.
    EXPECT_TRUE(KillProcessByName("iexplore.exe"));

    std::vector<uint32_t> left;
    for (const auto& process : sim::runningProcesses()) left.push_back(process.id);
    EXPECT_EQ(left, (std::vector<uint32_t>{1000, other, editor}));
    (void)fullPath;
    (void)plain;
}

// The answer is false when none runs, when the only match is protected, and when no process
// snapshot can be taken.
TEST_F(EraserTest, KillProcessByNameAnswersFalseWhenNothingEnded) {
    EXPECT_FALSE(KillProcessByName("firefox.exe"));  // none runs
    const uint32_t guarded = sim::addProcess("firefox.exe");
    sim::setProcessProtected(guarded, true);
    EXPECT_FALSE(KillProcessByName("firefox.exe"));
    sim::setProcessSnapshotAvailable(false);
    EXPECT_FALSE(KillProcessByName("firefox.exe"));
}

TEST_F(EraserTest, KillProcessByNameNeverEndsTheProgramItself) {
    // The single process of a fresh machine is still running afterwards and the answer is false.
    EXPECT_FALSE(KillProcessByName("MIREFOLD.EXE"));
    EXPECT_EQ(sim::runningProcesses().size(), 1u);
}

}  // namespace
