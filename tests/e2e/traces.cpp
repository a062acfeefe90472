// Seeding of the Windows traces for the erase-run tests.
#include "tests/e2e/traces.h"

#include <shellapi.h>

#include <stdexcept>

#include "tests/e2e/driver.h"

namespace e2e {

namespace {

// GetTempPathW returns the path with a trailing backslash and its length without the terminator;
// the backslash is removed, so "C:\temp\" becomes "C:\temp", as SeededTraces promises. If the call
// fails, the length is 0 and the result is empty.
std::wstring temporaryFolder() {
    wchar_t path[MAX_PATH + 1];
    DWORD length = GetTempPathW(MAX_PATH + 1, path);
    std::wstring folder(path, length);
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

void seedTemporaryFolder(const std::wstring& folder) {
    // Emptying the folder first makes the file counts and byte totals that the tests expect exact:
    // three .tmp files of 10 + 20 + 5 = 35 bytes, plus .keep\kept.txt.
    removeFolderContent(folder);
    writeFile(folder + L"\\a.tmp", std::string(10, 'a'));
    writeFile(folder + L"\\b.tmp", std::string(20, 'b'));
    CreateDirectoryW((folder + L"\\Sub").c_str(), nullptr);
    writeFile(folder + L"\\Sub\\c.tmp", std::string(5, 'c'));
    CreateDirectoryW((folder + L"\\.keep").c_str(), nullptr);
    writeFile(folder + L"\\.keep\\kept.txt", "keep me");
}

void seedRecentFolder(const std::wstring& folder) {
    // Creates Recent when it is missing; if it already exists, the call fails without effect and
    // the folder is then emptied.
    CreateDirectoryW(folder.c_str(), nullptr);
    removeFolderContent(folder);
    writeFile(folder + L"\\x.lnk", std::string(100, 'x'));
    writeFile(folder + L"\\y.lnk", std::string(50, 'y'));
    writeFile(folder + L"\\notes.txt", "not a lnk");
}

void seedHistories() {
    writeRegistryString(HKEY_CURRENT_USER, RunMruKey, L"a", L"notepad\\1");
    writeRegistryString(HKEY_CURRENT_USER, RunMruKey, L"b", L"cmd\\1");
    writeRegistryString(HKEY_CURRENT_USER, RunMruKey, L"MRUList", L"ba");
    // OpenSaveMRU gets an empty MRUList of its own, and each extension subkey gets its own MRUList
    // naming the order of its letters, e.g. "ba" puts b before a.
    writeRegistryString(HKEY_CURRENT_USER, OpenSaveMruKey, L"MRUList", L"");
    writeRegistryString(HKEY_CURRENT_USER, OpenSaveMruKey + L"\\txt", L"a", L"C:\\letter.txt");
    writeRegistryString(HKEY_CURRENT_USER, OpenSaveMruKey + L"\\txt", L"b", L"C:\\notes.txt");
    writeRegistryString(HKEY_CURRENT_USER, OpenSaveMruKey + L"\\txt", L"MRUList", L"ba");
    writeRegistryString(HKEY_CURRENT_USER, OpenSaveMruKey + L"\\doc", L"a", L"C:\\budget.doc");
    writeRegistryString(HKEY_CURRENT_USER, OpenSaveMruKey + L"\\doc", L"MRUList", L"a");
}

void seedClipboard() {
    const std::wstring text = L"secret clipboard text";
    // The clipboard takes moveable global memory; the 21 characters plus the terminator take 44
    // bytes.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!memory) throw std::runtime_error("GlobalAlloc failed");
    memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) throw std::runtime_error("cannot open the clipboard");
    // EmptyClipboard is called after OpenClipboard(nullptr) and before the data is set, so the
    // text replaces whatever was there.
    EmptyClipboard();
    bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!set) throw std::runtime_error("cannot set the clipboard");
}

void seedRecycleBin() {
    const std::wstring file = L"C:\\deleted-letter.txt";
    writeFile(file, "an old letter");
    // pFrom must end with two zero characters: c_str supplies one and the explicit L'\0' the
    // other.
    std::wstring from = file + L'\0';  // a double-zero-terminated list
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    // FOF_ALLOWUNDO sends the file to the Recycle Bin instead of deleting it for good; the other
    // flags keep every dialog and error box from showing.
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    // The file must also be gone from its place, since a zero return alone does not prove it
    // moved.
    if (SHFileOperationW(&operation) != 0 || fileExists(file))
        throw std::runtime_error("cannot move a file into the Recycle Bin");
}

}  // namespace

SeededTraces seedWindowsTraces() {
    SeededTraces traces;
    traces.tempFolder = temporaryFolder();
    seedTemporaryFolder(traces.tempFolder);

    std::optional<std::wstring> recent = readRegistryString(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", L"Recent");
    if (!recent) throw std::runtime_error("the Shell Folders key names no Recent folder");
    traces.recentFolder = *recent;
    seedRecentFolder(traces.recentFolder);

    seedHistories();
    seedClipboard();
    seedRecycleBin();
    // The final check needs at least one Recycle Bin item and text on the clipboard, so a seeding
    // that silently failed throws here.
    if (recycleBinItems() < 1 || !clipboardHasText()) throw std::runtime_error("seeding did not hold");
    return traces;
}

long long recycleBinItems() {
    SHQUERYRBINFO info{};
    info.cbSize = sizeof(info);
    // A nullptr root asks about the Recycle Bins of all drives; -1 marks a failed query, distinct
    // from an empty bin.
    if (FAILED(SHQueryRecycleBinW(nullptr, &info))) return -1;
    return info.i64NumItems;
}

// Unlike reading the data, checking for a format does not require opening the clipboard.
bool clipboardHasText() { return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; }

}  // namespace e2e
