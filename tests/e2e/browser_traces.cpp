// Browser traces for the end-to-end tests and the demo: WinINet cache entries
// and cookies, typed addresses, Mozilla-family and Opera profiles.
#include "tests/e2e/browser_traces.h"

#include <shlobj.h>
#include <wininet.h>

#include <algorithm>
#include <stdexcept>

#include "tests/e2e/driver.h"

namespace e2e {

namespace {

// Throws instead of returning an unusable path, because every profile path seeded later is built
// on this folder.
std::wstring appDataFolder() {
    wchar_t path[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)))
        throw std::runtime_error("no application-data folder");
    return path;
}

void makeFolders(const std::wstring& path) {
    // The result is not checked: the attribute test below decides, so a folder that already exists
    // passes and a file in the way throws.
    SHCreateDirectoryExW(nullptr, path.c_str(), nullptr);
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw std::runtime_error("cannot create the folder " + toUtf8(path));
}

// Creates the folders inside name first (for "Cache\\deeper\\kept" that is Cache\\deeper), then
// writes size copies of fill, so the file is size bytes long.
void writeIn(const std::wstring& folder, const std::wstring& name, size_t size, char fill) {
    makeFolders(folderOf(folder + L"\\" + name));
    writeFile(folder + L"\\" + name, std::string(size, fill));
}

// A page entry made the way a browser makes one: a local file from the
// cache, written, then committed.
std::wstring addPage(const std::wstring& url, size_t size) {
    wchar_t file[MAX_PATH] = {};
    // WinINet picks the local file path inside its cache for this URL and writes it into file; the
    // size passed is the expected size.
    if (!CreateUrlCacheEntryW(url.c_str(), static_cast<DWORD>(size), L"html", file, 0))
        throw std::runtime_error("CreateUrlCacheEntry failed for " + toUtf8(url));
    writeFile(file, std::string(size, 'p'));
    // Zero times leave the entry with no expiry or modification time.
    FILETIME none{};
    if (!CommitUrlCacheEntryW(url.c_str(), file, none, none, NORMAL_CACHE_ENTRY, nullptr, 0, nullptr, nullptr))
        throw std::runtime_error("CommitUrlCacheEntry failed for " + toUtf8(url));
    // Returned so the tests can check that the erase removed this file.
    return file;
}

void addCookie(const std::wstring& url, const std::wstring& cookie) {
    // The expires attribute makes the cookie persistent, which is what gives it an entry and a
    // file in the URL cache.
    const std::wstring data = cookie + L"; expires=Sat, 01-Jan-2033 00:00:00 GMT";
    if (!InternetSetCookieW(url.c_str(), nullptr, data.c_str()))
        throw std::runtime_error("InternetSetCookie failed for " + toUtf8(url));
}

void seedUrlCache(BrowserTraces& traces) {
    traces.pageFiles.push_back(addPage(L"http://pages.example/index.html", 300));
    traces.pageFiles.push_back(addPage(L"http://pages.example/logo.gif", 200));
    addCookie(L"http://alpha.example/", L"session=alpha");
    addCookie(L"http://beta.example/", L"session=beta");
    // Cookie files are found by entry type, since WinINet chooses their local names.
    for (const auto& entry : urlCacheEntries())
        if (isCookie(entry)) traces.cookieFiles.push_back(entry.localFile);
    // Exactly two are expected; any other count, such as cookies left by an earlier seeding,
    // throws.
    if (traces.cookieFiles.size() != 2) throw std::runtime_error("the cookies did not reach the URL cache");
}

void seedTypedUrls() {
    writeRegistryString(HKEY_CURRENT_USER, TypedUrlsKey, L"url1", L"http://pages.example/");
    writeRegistryString(HKEY_CURRENT_USER, TypedUrlsKey, L"url2", L"http://alpha.example/");
    writeRegistryString(HKEY_CURRENT_USER, TypedUrlsKey, L"url3", L"http://beta.example/");
}

void seedFirefox(const std::wstring& profile, const std::wstring& profiles) {
    writeIn(profile, L"Cache\\_CACHE_001_", 100, 'c');
    writeIn(profile, L"Cache\\_CACHE_002_", 50, 'c');
    writeIn(profile, L"Cache\\deeper\\kept", 7, 'k');
    writeIn(profile, L"cookies.txt", 20, 'k');
    writeIn(profile, L"formhistory.dat", 1000, 'f');
    writeIn(profile, L"signons.txt", 20, 's');
    writeIn(profile, L"history.dat", 30, 'h');
    writeIn(profile, L"prefs.js", 9, 'p');
    // The dot-named profile goes under the profiles folder, beside k3x9.default, not inside it.
    writeIn(profiles + L"\\.dot-profile", L"cookies.txt", 5, 'd');
}

void seedNetscape(const std::wstring& data) {
    writeIn(data, L"cookies.txt", 40, 'k');
    writeIn(data, L"history.dat", 60, 'h');
    writeIn(data, L"form.s", 5, 's');
    writeIn(data, L"form.w", 6, 'w');
    writeIn(data, L"Cache\\_CACHE_001_", 10, 'c');
}

void seedOpera(const std::wstring& profile) {
    writeIn(profile, L"opera6.ini", 12, 'i');
    writeIn(profile, L"Cache4\\opr1.tmp", 1, 'a');
    writeIn(profile, L"Cache4\\opr2.tmp", 2, 'b');
    writeIn(profile, L"Cache4\\opr3.tmp", 3, 'c');
    writeIn(profile, L"Cache4\\sub\\kept.tmp", 4, 'k');
    writeIn(profile, L"cookies4.dat", 9, 'k');
    writeIn(profile, L"global.dat", 11, 'g');
    writeIn(profile, L"opera.dir", 13, 'o');
}

// Recurses into each subfolder and extends prefix with its name and a backslash, so paths come
// back relative to the start (e.g. Cache4\\sub\\kept.tmp); a path whose attributes cannot be read
// is listed as a file.
void collectFiles(const std::wstring& folder, const std::wstring& prefix, std::vector<std::wstring>& files) {
    for (const auto& name : folderEntries(folder)) {
        const std::wstring path = folder + L"\\" + name;
        DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            collectFiles(path, prefix + name + L"\\", files);
        else
            files.push_back(prefix + name);
    }
}

}  // namespace

// The three profile paths are set before seeding so the returned traces name the folders written;
// any failing step throws and nothing is returned.
BrowserTraces seedBrowserTraces() {
    BrowserTraces traces;
    const std::wstring appData = appDataFolder();
    const std::wstring firefoxProfiles = appData + L"\\Mozilla\\Firefox\\Profiles";
    traces.firefoxProfile = firefoxProfiles + L"\\k3x9.default";
    traces.netscapeData = appData + L"\\Mozilla\\Profiles\\default\\p4q5.slt";
    traces.operaProfile = appData + L"\\Opera\\Opera\\profile";
    seedUrlCache(traces);
    seedTypedUrls();
    seedFirefox(traces.firefoxProfile, firefoxProfiles);
    seedNetscape(traces.netscapeData);
    seedOpera(traces.operaProfile);
    return traces;
}

std::vector<CacheEntry> urlCacheEntries() {
    std::vector<CacheEntry> entries;
    // 4096 eight-byte elements give a 32 KB buffer aligned for the record, whose string pointers
    // point into this same buffer.
    std::vector<unsigned long long> buffer(4096);
    auto* record = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(buffer.data());
    // size is both input and output, so it is reset to the full buffer before each call.
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(buffer[0]));
    HANDLE find = FindFirstUrlCacheEntryW(nullptr, record, &size);
    // An empty cache and a failed search both give an empty list.
    if (!find) return entries;
    do {
        // Null name pointers are stored as empty strings.
        entries.push_back({record->lpszSourceUrlName ? record->lpszSourceUrlName : L"", record->CacheEntryType,
                           record->lpszLocalFileName ? record->lpszLocalFileName : L""});
        size = static_cast<DWORD>(buffer.size() * sizeof(buffer[0]));
    } while (FindNextUrlCacheEntryW(find, record, &size));
    FindCloseUrlCache(find);
    return entries;
}

// The entry type is a bit set, so only the cookie bit is tested.
bool isCookie(const CacheEntry& entry) { return (entry.type & COOKIE_CACHE_ENTRY) != 0; }

std::vector<std::wstring> filesUnder(const std::wstring& folder) {
    std::vector<std::wstring> files;
    collectFiles(folder, L"", files);
    // Sorted so tests can compare with a fixed list whatever order the folders are listed in.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace e2e
