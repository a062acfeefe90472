// End-to-end tests of the plug-in stage under Wine: Mirefold.exe /auto with
// the delivered plug-ins (none selected) and one selected plug-in of the
// test in the real "Plug-ins" folder; the exact log and what is left.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"

namespace {

// Every item of every section is 0, so the /auto run erases nothing of its own and the expected
// log holds only the plug-in stage.
const char* const AllItemsOff =
    "[IE]\r\nCache=0\r\nHistory=0\r\nCookies=0\r\nAddressBarHistory=0\r\nAutoPassword=0\r\n"
    "AutoFormData=0\r\nIndexDat=0\r\n"
    "[Firefox]\r\nCache=0\r\nCookies=0\r\nAutoFormData=0\r\nHistory=0\r\n"
    "[Netscape]\r\nCache=0\r\nCookies=0\r\nAutoFormData=0\r\nHistory=0\r\n"
    "[OPera]\r\nCache=0\r\nCookies=0\r\nAddressBarHistory=0\r\n"
    "[Windows]\r\nRecycleBin=0\r\nTempFolder=0\r\nRecentDoc=0\r\nRunMenu=0\r\nSearchMenu=0\r\n"
    "DialogHistory=0\r\nClipBoard=0\r\nSwapFile=0\r\n";

// The plug-in file below spells this path out literally, so the seeded traces, the checks and the
// plug-in text must be changed together.
const std::wstring VendorKey = L"Software\\Quillmoor Test Vendor";

// ExpandEnvironmentStringsW returns the needed length including the terminator, or 0 on failure;
// both 0 and a result longer than MAX_PATH give an empty string, which the test rejects with
// ASSERT_FALSE.
std::wstring expand(const std::wstring& text) {
    wchar_t buffer[MAX_PATH];
    DWORD length = ExpandEnvironmentStringsW(text.c_str(), buffer, MAX_PATH);
    return length > 0 && length <= MAX_PATH ? std::wstring(buffer) : std::wstring();
}

// Any open failure, access denied included, counts as a missing key.
bool keyExists(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Creates the folder and its missing parents.
void makeFolders(const std::wstring& folder) {
    // The search starts at index 3 to skip the drive root: for "C:\A\B" the backslash at 4 creates
    // "C:\A", then the line after the loop creates "C:\A\B". Errors are ignored, so folders that
    // already exist do no harm.
    for (size_t slash = folder.find(L'\\', 3); slash != std::wstring::npos; slash = folder.find(L'\\', slash + 1))
        CreateDirectoryW(folder.substr(0, slash).c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
}

// Copies the delivered plug-ins of the build into the install folder.
int installDeliveredPlugins(const std::wstring& folder) {
    // Only copies that succeed are counted, and existing files are overwritten because the last
    // argument is FALSE.
    const std::wstring from = e2e::buildFolder() + L"\\Plug-ins";
    const std::wstring to = folder + L"\\Plug-ins";
    // Only the last folder is made, so the install folder must already exist.
    CreateDirectoryW(to.c_str(), nullptr);
    int copied = 0;
    for (const auto& name : e2e::folderEntries(from))
        if (CopyFileW((from + L"\\" + name).c_str(), (to + L"\\" + name).c_str(), FALSE)) ++copied;
    return copied;
}

TEST(PluginsE2e, AutoRunsTheSelectedPluginInThePluginFolder) {
    const std::wstring folder = e2e::installPrograms();
    // At least 20 copies must succeed, so a missing or partial plug-in set stops the test before
    // the run rather than showing up later as a wrong log.
    ASSERT_GE(installDeliveredPlugins(folder), 20);
    e2e::writeFile(folder + L"\\Options.ini", AllItemsOff);

    // The traces: a key with a subkey, a value, a cache folder with a
    // subfolder and a read-only file, a dot-file, and a single file.
    e2e::writeRegistryString(HKEY_CURRENT_USER, VendorKey + L"\\Recent\\Older", L"a", L"C:\\letter.txt");
    // The LastFile value sits directly on the vendor key, which must survive its removal (checked
    // below).
    e2e::writeRegistryString(HKEY_CURRENT_USER, VendorKey, L"LastFile", L"C:\\budget.xls");
    const std::wstring appData = expand(L"%AppData%");
    const std::wstring profile = expand(L"%UserProfile%");
    ASSERT_FALSE(appData.empty());
    const std::wstring cache = appData + L"\\Quillmoor Test Vendor\\Cache";
    makeFolders(cache + L"\\sub");
    // The three files to erase hold 100 + 20 + 4 = 124 bytes, the figure in the expected summary;
    // .keep must survive, so its byte is not counted.
    e2e::writeFile(cache + L"\\a.bin", std::string(100, 'a'));
    e2e::writeFile(cache + L"\\sub\\b.bin", std::string(20, 'b'));
    e2e::writeFile(cache + L"\\.keep", "k");
    e2e::writeFile(profile + L"\\quillmoor-test-history.txt", std::string(4, 'h'));
    // DelFiles ends with an empty entry after ';', and the lowercase delregkey line names
    // HKCU\Software\X\Y, which was never created; the expected log and exit code 0 require the run
    // to succeed with both.
    e2e::writeFile(folder + L"\\Plug-ins\\Test vendor.tw",
                   "[Information]\r\nDescription=Test vendor traces\r\nSelected=1\r\n[Method]\r\n"
                   "DelFiles=%UserProfile%\\quillmoor-test-history.txt;\r\n"
                   "DelFolder=%AppData%\\Quillmoor Test Vendor\\Cache\\*.*\r\n"
                   "DelRegValue=HKEY_CURRENT_USER\\Software\\Quillmoor Test Vendor\\LastFile\r\n"
                   "delregkey=hkey_current_user\\Software\\Quillmoor Test Vendor\\Recent;HKCU\\Software\\X\\Y\r\n");

    e2e::Process process = e2e::Process::start(folder + L"\\Mirefold.exe", L"/auto", true);
    std::optional<DWORD> code = process.waitForExit(120000);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0u);
    // The summary line appears twice: once for the plug-in and once as the total, with equal
    // numbers because the plug-in is the only item that erases.
    const std::vector<std::string> expected = {
        "Erasing Plug-ins Information ...",
        "",
        "Test vendor traces ...",
        "2 registry entries were erased. 3 files were erased, 124 Bytes hard disk space was released.",
        "Test vendor traces ... Completed",
        "",
        "Erasing Plug-ins Information ... Completed",
        "",
        "All tasks finished successfully.",
        "2 registry entries were erased. 3 files were erased, 124 Bytes hard disk space was released.",
    };
    EXPECT_EQ(e2e::splitLines(process.output()), expected);

    // Recent goes with its Older subkey, while the vendor key itself and .keep stay.
    EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, VendorKey + L"\\Recent"));
    EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, VendorKey));
    EXPECT_FALSE(e2e::readRegistryString(HKEY_CURRENT_USER, VendorKey, L"LastFile"));
    EXPECT_EQ(e2e::folderEntries(cache), std::vector<std::wstring>{L".keep"});
    EXPECT_FALSE(e2e::fileExists(profile + L"\\quillmoor-test-history.txt"));
}

}  // namespace
