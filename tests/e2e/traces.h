// Real Windows traces put into a fresh Wine prefix before an erase run: the
// temporary folder, Recent shortcuts, the Run and Open/Save histories, the
// clipboard and the Recycle Bin.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

inline const std::wstring RunMruKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU";
inline const std::wstring OpenSaveMruKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\OpenSaveMRU";

struct SeededTraces {
    std::wstring tempFolder;    // no trailing backslash
    std::wstring recentFolder;
};

// Seeds, and checks that each trace is really there (throws if not):
// - temporary folder (emptied first): a.tmp (10 bytes), b.tmp (20), Sub\c.tmp
//   (5), and .keep\kept.txt (7) in a folder whose name begins with a dot;
// - Recent: x.lnk (100 bytes), y.lnk (50) and notes.txt (not a shortcut);
// - RunMRU: a, b, MRUList (3 values);
// - OpenSaveMRU: MRUList of its own, subkeys txt (3 values) and doc (2);
// - the clipboard holds a text; the Recycle Bin holds one file.
SeededTraces seedWindowsTraces();

long long recycleBinItems();
bool clipboardHasText();

}  // namespace e2e
