// Real browser traces put into a Wine prefix before an erase run: Internet
// Explorer cache entries and cookies made through WinINet itself, typed
// addresses, Firefox, Netscape and Opera profiles. Shared by the end-to-end
// tests and the demo's seeding program (SeedBrowserTraces.exe).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

inline const std::wstring TypedUrlsKey = L"Software\\Microsoft\\Internet Explorer\\TypedURLs";

struct BrowserTraces {
    std::wstring firefoxProfile;  // ...\Mozilla\Firefox\Profiles\k3x9.default
    std::wstring netscapeData;    // ...\Mozilla\Profiles\default\p4q5.slt
    std::wstring operaProfile;    // ...\Opera\Opera\profile
    std::vector<std::wstring> pageFiles;    // local files of the two page entries
    std::vector<std::wstring> cookieFiles;  // local files of the two cookie entries
};

// Seeds, and checks that each trace is really there (throws if not):
// - URL cache: two pages (http://pages.example/index.html of 300 bytes and
//   /logo.gif of 200) and two persistent cookies (alpha.example and
//   beta.example), all through WinINet;
// - TypedURLs: url1 to url3;
// - Firefox profile k3x9.default: Cache\_CACHE_001_ (100 bytes),
//   Cache\_CACHE_002_ (50), Cache\deeper\kept (7), cookies.txt (20),
//   formhistory.dat (1000), signons.txt (20), history.dat (30), prefs.js,
//   and a profile .dot-profile with its own cookies.txt;
// - Netscape data folder default\p4q5.slt: cookies.txt (40), history.dat
//   (60), form.s (5), form.w (6), Cache\_CACHE_001_ (10);
// - Opera profile under %AppData% (with opera6.ini): Cache4\opr1.tmp (1),
//   opr2.tmp (2), opr3.tmp (3), Cache4\sub\kept.tmp, cookies4.dat (9),
//   global.dat (11), opera.dir (13), no vlink4.dat.
BrowserTraces seedBrowserTraces();

struct CacheEntry {
    std::wstring url;
    DWORD type = 0;
    std::wstring localFile;
};
// Every entry of the user's URL cache, in the cache's order.
std::vector<CacheEntry> urlCacheEntries();
bool isCookie(const CacheEntry& entry);

// Files under the folder (relative paths, sorted), folders not listed.
std::vector<std::wstring> filesUnder(const std::wstring& folder);

}  // namespace e2e
