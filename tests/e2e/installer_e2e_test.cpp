// End-to-end tests of the release's installer under Wine: a silent install
// into a fresh prefix (files, shortcuts, delivered settings, version
// resources, the installed program starts), an update over a used
// installation (the user's Options.ini and plug-in selections stay), and
// the silent uninstall, which leaves no file, service or registry value.
#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "common/version.h"
#include "tests/e2e/driver.h"

namespace {

const std::wstring InstallFolder = L"C:\\Program Files\\Quillmoor";
const std::wstring ProgramKey = L"Software\\Quillmoor";
const std::wstring RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::wstring UninstallKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillmoor";
constexpr wchar_t ServiceName[] = L"DustvaneService";
// Two minutes, used for each silent install or uninstall and for the wait on the uninstaller's
// copy.
constexpr DWORD SetupTimeoutMs = 120000;

std::wstring installer() {
    // The file name carries QUILLMOOR_VERSION, so the test only finds an installer built from the
    // same version header.
    return e2e::buildFolder() + L"\\Quillmoor-" + e2e::toWide(QUILLMOOR_VERSION) + L"-setup.exe";
}

std::wstring specialFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    // On failure an empty string comes back, so the paths built in startMenuFolder and sendToLink
    // point nowhere and their checks fail.
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path))) return L"";
    return path;
}
std::wstring startMenuFolder() { return specialFolder(CSIDL_COMMON_PROGRAMS) + L"\\Quillmoor"; }
std::wstring sendToLink() { return specialFolder(CSIDL_SENDTO) + L"\\Quillmoor File Shredder.lnk"; }

// Runs the installer (or an uninstaller) silently; its exit code.
std::optional<DWORD> runSilently(const std::wstring& exe) {
    // /S asks for a silent run; std::nullopt comes back if the process does not end within
    // SetupTimeoutMs.
    e2e::Process setup = e2e::Process::start(exe, L"/S");
    return setup.waitForExit(SetupTimeoutMs);
}

// The target and arguments of a shortcut file.
struct LinkTarget {
    std::wstring path;
    std::wstring arguments;
};
// Needs COM set up on this thread, which InstallerTest::SetUp does. Returns std::nullopt when the
// shell link object cannot be created, and also when loading the file, reading the path or reading
// the arguments fails; both interfaces are released on every path after creation.
std::optional<LinkTarget> readShortcut(const std::wstring& file) {
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))))
        return std::nullopt;
    std::optional<LinkTarget> result;
    IPersistFile* persist = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
        wchar_t path[MAX_PATH] = {};
        wchar_t arguments[MAX_PATH] = {};
        if (SUCCEEDED(persist->Load(file.c_str(), STGM_READ)) &&
            SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, 0)) &&
            SUCCEEDED(link->GetArguments(arguments, MAX_PATH)))
            result = LinkTarget{path, arguments};
        persist->Release();
    }
    link->Release();
    return result;
}

// The four-part file version of a program's version resource ("1.5.0.0").
std::wstring fileVersion(const std::wstring& exe) {
    DWORD ignored = 0;
    // A size of 0 means no version resource could be read, giving an empty string.
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    if (size == 0) return L"";
    std::vector<char> data(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoW(exe.c_str(), 0, size, data.data()) ||
        !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info)
        return L"";
    return std::to_wstring(HIWORD(info->dwFileVersionMS)) + L"." + std::to_wstring(LOWORD(info->dwFileVersionMS)) +
           L"." + std::to_wstring(HIWORD(info->dwFileVersionLS)) + L"." + std::to_wstring(LOWORD(info->dwFileVersionLS));
}

std::wstring iniString(const std::wstring& file, const wchar_t* section, const wchar_t* key) {
    wchar_t value[256] = {};
    // "<missing>" is returned for an absent key, which tells it apart from a key set to an empty
    // value; longer values are cut to 255 characters.
    GetPrivateProfileStringW(section, key, L"<missing>", value, 256, file.c_str());
    return value;
}

bool serviceRegistered() {
    // Only connect rights are asked for; opening the service with query rights is enough to show
    // it exists. False also when the manager cannot be opened.
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager) return false;
    SC_HANDLE service = OpenServiceW(manager, ServiceName, SERVICE_QUERY_STATUS);
    if (service) CloseServiceHandle(service);
    CloseServiceHandle(manager);
    return service != nullptr;
}

bool keyExists(const std::wstring& path) {
    HKEY key = nullptr;
    // KEY_WOW64_64KEY opens the 64-bit registry view, so the key is looked for in the same place
    // whatever the bitness of this test.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Starts the installed program, waits for its main window and closes it the
// way the title bar's close button does.
void startAndCloseInstalledProgram() {
    e2e::Process program = e2e::Process::start(InstallFolder + L"\\Mirefold.exe", L"");
    HWND main = e2e::waitForWindow(program.id(), L"TFrmMain", std::wstring(L"Quillmoor"));
    // An ASSERT in this void helper only leaves the helper; the calling test goes on.
    ASSERT_NE(main, nullptr) << "the installed Mirefold.exe showed no main window";
    PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    // The program must end with code 0; std::nullopt means it did not end.
    EXPECT_EQ(program.waitForExit(), std::optional<DWORD>(0));
}

class InstallerTest : public ::testing::Test {
protected:
    // One COM apartment per test, needed by readShortcut and undone in TearDown.
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(InstallerTest, SilentInstallPutsFilesShortcutsAndSettingsInPlace) {
    ASSERT_TRUE(e2e::fileExists(installer())) << e2e::toUtf8(installer());
    // The installer's own version resource must match the four-part version of the build.
    EXPECT_EQ(fileVersion(installer()), e2e::toWide(QUILLMOOR_VERSION_QUAD_TEXT));
    ASSERT_EQ(runSilently(installer()), std::optional<DWORD>(0));

    // The install folder must hold exactly these entries and no others.
    EXPECT_EQ(e2e::folderEntries(InstallFolder),
              (std::vector<std::wstring>{L"DustkeelService.exe", L"Mirefold.exe", L"Options.ini", L"Plug-ins",
                                         L"Uninstall.exe", L"help.chm"}));
    // Every plug-in of the build folder is installed, and nothing else.
    EXPECT_EQ(e2e::folderEntries(InstallFolder + L"\\Plug-ins"), e2e::folderEntries(e2e::buildFolder() + L"\\Plug-ins"));
    for (const wchar_t* program : {L"\\Mirefold.exe", L"\\DustkeelService.exe"})
        EXPECT_EQ(fileVersion(InstallFolder + program), e2e::toWide(QUILLMOOR_VERSION_QUAD_TEXT)) << program;

    // The delivered settings, read the way the program reads them.
    const std::wstring options = InstallFolder + L"\\Options.ini";
    // Delivered values are read back through the same profile API, so formatting differences the
    // program would not notice do not fail the test.
    EXPECT_EQ(iniString(options, L"Miscellaneous", L"SecurityLevel"), L"DoD");
    EXPECT_EQ(iniString(options, L"IE", L"AutoFormData"), L"0");
    EXPECT_EQ(iniString(options, L"BossKeyHiddenPrograms", L"Internet Explorer"), L"0,IEFrame");

    const std::wstring program = InstallFolder + L"\\Mirefold.exe";
    const std::pair<std::wstring, std::wstring> links[] = {
        {startMenuFolder() + L"\\Quillmoor.lnk", program},
        {startMenuFolder() + L"\\Quillmoor Help.lnk", InstallFolder + L"\\help.chm"},
        {startMenuFolder() + L"\\Uninstall Quillmoor.lnk", InstallFolder + L"\\Uninstall.exe"},
    };
    for (const auto& [file, target] : links) {
        const auto link = readShortcut(file);
        ASSERT_TRUE(link) << e2e::toUtf8(file);
        EXPECT_EQ(link->path, target) << e2e::toUtf8(file);
        EXPECT_EQ(link->arguments, L"") << e2e::toUtf8(file);
    }
    const auto sendTo = readShortcut(sendToLink());
    ASSERT_TRUE(sendTo) << "no Send To shortcut";
    EXPECT_EQ(sendTo->path, program);
    // The Send To shortcut passes /shred, so the files sent to it open in the File Shredder list.
    EXPECT_EQ(sendTo->arguments, L"/shred");

    // The delivered settings start the program with Windows: the value says so.
    EXPECT_EQ(e2e::readRegistryString(HKEY_LOCAL_MACHINE, RunKey, L"Quillmoor"), L"\"" + program + L"\"");
    EXPECT_EQ(e2e::readRegistryString(HKEY_LOCAL_MACHINE, UninstallKey, L"DisplayVersion"),
              e2e::toWide(QUILLMOOR_VERSION));

    startAndCloseInstalledProgram();
}

TEST_F(InstallerTest, UpdateKeepsTheUsersSettingsAndUninstallLeavesNothing) {
    ASSERT_EQ(runSilently(installer()), std::optional<DWORD>(0));
    const std::wstring options = InstallFolder + L"\\Options.ini";
    const std::wstring chosen = InstallFolder + L"\\Plug-ins\\Java cache.tw";
    const std::wstring other = InstallFolder + L"\\Plug-ins\\Brave cache.tw";
    // The user's file has no [BossKeyHiddenPrograms] section, so finding the delivered Internet
    // Explorer entry after the update would show the file was replaced.
    const std::string userSettings = "[Miscellaneous]\r\nSecurityLevel=Gutmann\r\n";
    e2e::writeFile(options, userSettings);
    // Marks one plug-in chosen by writing into its .tw file; the other plug-in keeps its delivered
    // value.
    ASSERT_TRUE(WritePrivateProfileStringW(L"Information", L"Selected", L"1", chosen.c_str()));
    // The user switched starting with Windows off.
    e2e::deleteRegistryValue(HKEY_LOCAL_MACHINE, RunKey, L"Quillmoor");

    ASSERT_EQ(runSilently(installer()), std::optional<DWORD>(0));
    EXPECT_EQ(iniString(options, L"Miscellaneous", L"SecurityLevel"), L"Gutmann");
    EXPECT_EQ(iniString(options, L"BossKeyHiddenPrograms", L"Internet Explorer"), L"<missing>")
        << "the delivered Options.ini replaced the user's";
    EXPECT_EQ(iniString(chosen, L"Information", L"Selected"), L"1");
    EXPECT_EQ(iniString(other, L"Information", L"Selected"), L"0");
    // The chosen plug-in file must keep its delivered [Method] entries as well as the user's
    // Selected=1.
    EXPECT_NE(iniString(chosen, L"Method", L"DelFolder"), L"<missing>") << "the plug-in lost its entries";
    // The Run value, deleted before the update, must stay absent afterwards.
    EXPECT_FALSE(e2e::readRegistryString(HKEY_LOCAL_MACHINE, RunKey, L"Quillmoor")) << "an update turned autostart on";

    // What the program leaves: the SID value (written at its start), the
    // helper service, the autostart value.
    startAndCloseInstalledProgram();
    // The program writes the SID value at its start, so the uninstall must remove a value that
    // running the program added.
    ASSERT_TRUE(e2e::readRegistryString(HKEY_LOCAL_MACHINE, ProgramKey, L"SID"));
    // Registers the helper service so the uninstall has a service to remove.
    e2e::Process service = e2e::Process::start(InstallFolder + L"\\DustkeelService.exe", L"/INSTALL /SILENT");
    ASSERT_EQ(service.waitForExit(), std::optional<DWORD>(0));
    ASSERT_TRUE(serviceRegistered());
    // The Run value now carries /startup, so the uninstaller must remove it whatever arguments it
    // holds.
    e2e::writeRegistryString(HKEY_LOCAL_MACHINE, RunKey, L"Quillmoor", L"\"" + InstallFolder + L"\\Mirefold.exe\" /startup");

    // The uninstaller runs from a copy of itself; its last step removes its
    // Add/Remove Programs entry.
    ASSERT_EQ(runSilently(InstallFolder + L"\\Uninstall.exe"), std::optional<DWORD>(0));
    // Removing the Uninstall key is the uninstaller's last step, so waiting for it waits for the
    // whole removal.
    ASSERT_TRUE(e2e::waitUntil([] { return !keyExists(UninstallKey); }, SetupTimeoutMs)) << "the uninstaller did not end";
    EXPECT_EQ(GetFileAttributesW(InstallFolder.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the install folder stays with " << e2e::folderEntries(InstallFolder).size() << " entries";
    EXPECT_EQ(GetFileAttributesW(startMenuFolder().c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(e2e::fileExists(sendToLink()));
    EXPECT_FALSE(serviceRegistered());
    EXPECT_FALSE(e2e::readRegistryString(HKEY_LOCAL_MACHINE, RunKey, L"Quillmoor"));
    // The program's whole key goes, SID value included.
    EXPECT_FALSE(keyExists(ProgramKey));
}

}  // namespace
