// End-to-end tests of the helper service under Wine: DustkeelService.exe
// installs itself with its properties and quoted path, refuses a second
// installation with a message even when silent, and removes itself; the
// AutoComplete form-data item of Mirefold.exe /auto starts it on Windows XP
// (installing it first) and deletes the data below the user's SID only; on
// Windows 98 the item deletes below the user's name directly.
#include <gtest/gtest.h>

#include <vector>

#include "tests/e2e/driver.h"

namespace {

// The registered name differs from the executable name; every service-manager lookup and the
// ControlSet001 path use this one.
const std::wstring ServiceName = L"DustvaneService";
const std::wstring FormDataTail =
    L"\\Data\\e161255a-37c3-11d2-bcaa-00c04fd929db\\e161255a-37c3-11d2-bcaa-00c04fd929db";
// A second user whose data must stay, so the test shows that deletion stops at the current user.
const std::wstring OtherSid = L"S-1-5-21-0-0-0-1077";

// Only IE AutoFormData is 1, so the log holds that one item.
const char* const OnlyAutoFormData =
    "[IE]\r\nCache=0\r\nHistory=0\r\nCookies=0\r\nAddressBarHistory=0\r\nAutoPassword=0\r\n"
    "AutoFormData=1\r\nIndexDat=0\r\n"
    "[Firefox]\r\nCache=0\r\nCookies=0\r\nAutoFormData=0\r\nHistory=0\r\n"
    "[Netscape]\r\nCache=0\r\nCookies=0\r\nAutoFormData=0\r\nHistory=0\r\n"
    "[OPera]\r\nCache=0\r\nCookies=0\r\nAddressBarHistory=0\r\n"
    "[Windows]\r\nRecycleBin=0\r\nTempFolder=0\r\nRecentDoc=0\r\nRunMenu=0\r\nSearchMenu=0\r\n"
    "DialogHistory=0\r\nClipBoard=0\r\nSwapFile=0\r\n";

// The SID is used twice, as the HKEY_USERS hive and inside the provider path: for OtherSid this
// gives "S-1-5-21-0-0-0-1077\SOFTWARE\...\S-1-5-21-0-0-0-1077" followed by FormDataTail.
std::wstring formDataKey(const std::wstring& sid) {
    return sid + L"\\SOFTWARE\\Microsoft\\Protected Storage System Provider\\" + sid + FormDataTail;
}

// Subkeys A (with a subkey) and B below the key.
void seedFormData(HKEY root, const std::wstring& key) {
    // A gets its own subkey A1, so emptying the key also shows that nested keys are removed.
    e2e::writeRegistryString(root, key + L"\\A\\A1", L"item", L"secret");
    e2e::writeRegistryString(root, key + L"\\B", L"item", L"secret");
}

// nullopt means the key could not be opened, which keeps a deleted key apart from an existing key
// with no subkeys (an empty vector).
std::optional<std::vector<std::wstring>> subkeys(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    std::vector<std::wstring> names;
    wchar_t name[256];
    for (DWORD index = 0;; ++index) {
        // Reset on every pass because RegEnumKeyExW overwrites it with the name length; any result
        // other than success, including the end of the list, stops the loop.
        DWORD length = 256;
        if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    return names;
}

// The strings are copied out of the query buffer, so they stay valid after it is freed.
struct ServiceConfig {
    std::wstring displayName, binaryPath, account;
    DWORD type = 0, start = 0, errorControl = 0;
};

// nullopt when the service is not registered.
std::optional<ServiceConfig> serviceConfig() {
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager) return std::nullopt;
    std::optional<ServiceConfig> result;
    if (SC_HANDLE service = OpenServiceW(manager, ServiceName.c_str(), SERVICE_QUERY_CONFIG)) {
        DWORD size = 0;
        // This first call has no buffer and only reports the size needed; the second call fills
        // the buffer.
        QueryServiceConfigW(service, nullptr, 0, &size);
        std::vector<BYTE> buffer(size);
        auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data());
        if (QueryServiceConfigW(service, config, size, &size)) {
            // Null string pointers become empty strings.
            result = ServiceConfig{config->lpDisplayName ? config->lpDisplayName : L"",
                                   config->lpBinaryPathName ? config->lpBinaryPathName : L"",
                                   config->lpServiceStartName ? config->lpServiceStartName : L"",
                                   config->dwServiceType, config->dwStartType, config->dwErrorControl};
        }
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
    return result;
}

// True once the service is registered and stopped.
bool serviceStopped() {
    // False also when the manager cannot be opened, the service is not registered, or the status
    // query fails.
    SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager) return false;
    bool stopped = false;
    if (SC_HANDLE service = OpenServiceW(manager, ServiceName.c_str(), SERVICE_QUERY_STATUS)) {
        SERVICE_STATUS status{};
        stopped = QueryServiceStatus(service, &status) && status.dwCurrentState == SERVICE_STOPPED;
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
    return stopped;
}

class ServiceE2e : public ::testing::Test {
protected:
    void SetUp() override { folder_ = e2e::installPrograms(); }

    std::optional<DWORD> runService(const std::wstring& arguments) {
        e2e::Process process = e2e::Process::start(folder_ + L"\\DustkeelService.exe", arguments);
        return process.waitForExit();
    }
    // EXPECT rather than ASSERT, so the log is still returned and compared after a wrong exit
    // code.
    std::vector<std::string> runMirefoldAuto() {
        e2e::Process process = e2e::Process::start(folder_ + L"\\Mirefold.exe", L"/auto", true);
        std::optional<DWORD> code = process.waitForExit(120000);
        EXPECT_EQ(code, std::optional<DWORD>(0));
        return e2e::splitLines(process.output());
    }

    std::wstring folder_;
};

TEST_F(ServiceE2e, InstallRegistersTheServiceWithItsPropertiesAndUninstallRemovesIt) {
    // Wine's current control set is not ControlSet001: the description is
    // written only where the test made the service's key there.
    const std::wstring descriptionKey = L"SYSTEM\\ControlSet001\\Services\\" + ServiceName;
    HKEY made = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, descriptionKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &made,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(made);

    // Uppercase slash switches here and lowercase dash switches for the second run, so both
    // spellings are exercised.
    ASSERT_EQ(runService(L"/INSTALL /SILENT"), std::optional<DWORD>(0));
    const auto config = serviceConfig();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->displayName, L"Quillmoor Service");
    // The path is expected in quotes, which keeps it whole when folder_ contains spaces.
    EXPECT_EQ(config->binaryPath, L"\"" + folder_ + L"\\DustkeelService.exe\"");
    EXPECT_EQ(config->type, static_cast<DWORD>(SERVICE_WIN32_OWN_PROCESS));
    EXPECT_EQ(config->start, static_cast<DWORD>(SERVICE_DEMAND_START));
    EXPECT_EQ(config->errorControl, static_cast<DWORD>(SERVICE_ERROR_NORMAL));
    EXPECT_EQ(config->account, L"LocalSystem");
    // Read from the key the test made beforehand.
    EXPECT_EQ(e2e::readRegistryString(HKEY_LOCAL_MACHINE, descriptionKey, L"Description"),
              std::optional<std::wstring>(L"Quillmoor Service of quillmoor.example"));

    // A second installation fails, and says so although silent.
    e2e::Process second = e2e::Process::start(folder_ + L"\\DustkeelService.exe", L"-install -silent");
    // The box must be answered before the second process can end with code 1.
    std::optional<e2e::MessageBoxInfo> box = e2e::waitForMessageBox(second.id());
    ASSERT_TRUE(box);
    EXPECT_EQ(e2e::toUtf8(box->text).rfind("The Quillmoor Service could not be installed: ", 0), 0u)
        << e2e::toUtf8(box->text);
    e2e::answerMessageBox(*box, IDOK);
    EXPECT_EQ(second.waitForExit(), std::optional<DWORD>(1));
    // The failed attempt leaves the first registration as it was.
    EXPECT_EQ(serviceConfig()->binaryPath, config->binaryPath);

    ASSERT_EQ(runService(L"/UNINSTALL /SILENT"), std::optional<DWORD>(0));
    EXPECT_FALSE(serviceConfig());
}

TEST_F(ServiceE2e, AutoFormDataOnXpStartsTheServiceWhichDeletesTheUsersDataOnly) {
    e2e::writeFile(folder_ + L"\\Options.ini", OnlyAutoFormData);
    // Only Mirefold.exe sees XP, which selects the SID-based layout and the service.
    e2e::setWindowsVersion(L"Mirefold.exe", L"winxp64");
    const std::wstring sid = e2e::currentUserSidText();
    ASSERT_FALSE(sid.empty());
    seedFormData(HKEY_USERS, formDataKey(sid));
    seedFormData(HKEY_USERS, formDataKey(OtherSid));

    const std::vector<std::string> log = runMirefoldAuto();

    // The summary counts 0 registry entries, although the service then empties the user's key.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "Erasing IE AutoComplete Form Data ...",
                       "Erasing IE AutoComplete Form Data ... Completed",
                       "",
                       "All tasks finished successfully.",
                       "0 registry entries were erased. 0 files were erased, 0 Byte hard disk space was released.",
                   }));
    // The current user's SID is expected under HKLM as the value SID.
    EXPECT_EQ(e2e::readRegistryString(HKEY_LOCAL_MACHINE, L"Software\\Quillmoor", L"SID"),
              std::optional<std::wstring>(sid));
    ASSERT_TRUE(serviceConfig()) << "installed by the item";
    EXPECT_FALSE(e2e::readRegistryString(HKEY_LOCAL_MACHINE, L"SYSTEM\\ControlSet001\\Services\\" + ServiceName,
                                         L"Description"))
        << "no ControlSet001 key of the service under Wine: no description";
    // The main program does not wait for the service's end; the test does.
    ASSERT_TRUE(e2e::waitUntil(serviceStopped));
    // The current user's key remains but is empty, while the other SID keeps A and B.
    EXPECT_EQ(subkeys(HKEY_USERS, formDataKey(sid)), std::optional<std::vector<std::wstring>>(
                                                         std::vector<std::wstring>{}));
    EXPECT_EQ(subkeys(HKEY_USERS, formDataKey(OtherSid)),
              std::optional<std::vector<std::wstring>>(std::vector<std::wstring>{L"A", L"B"}));
}

TEST_F(ServiceE2e, AutoFormDataOn98DeletesBelowTheUsersNameDirectly) {
    e2e::writeFile(folder_ + L"\\Options.ini", OnlyAutoFormData);
    e2e::setWindowsVersion(L"Mirefold.exe", L"win98");
    // 257 characters hold the longest user name (UNLEN, 256) plus its terminator.
    wchar_t user[257];
    DWORD length = 257;
    ASSERT_TRUE(GetUserNameW(user, &length));
    const std::wstring base = L"SOFTWARE\\Microsoft\\Protected Storage System Provider\\";
    // On 98 the data sits under HKEY_LOCAL_MACHINE by user name with no SID; Guest is the name
    // whose data must stay.
    seedFormData(HKEY_LOCAL_MACHINE, base + user + FormDataTail);
    seedFormData(HKEY_LOCAL_MACHINE, base + L"Guest" + FormDataTail);

    const std::vector<std::string> log = runMirefoldAuto();

    // Only the first line is compared, and this check makes log[0] safe to read.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Erasing IE AutoComplete Form Data ...");
    EXPECT_EQ(subkeys(HKEY_LOCAL_MACHINE, base + user + FormDataTail),
              std::optional<std::vector<std::wstring>>(std::vector<std::wstring>{}));
    EXPECT_EQ(subkeys(HKEY_LOCAL_MACHINE, base + L"Guest" + FormDataTail),
              std::optional<std::vector<std::wstring>>(std::vector<std::wstring>{L"A", L"B"}));
    // No service may be registered after a 98 run.
    EXPECT_FALSE(serviceConfig()) << "no service on the 9x family";
}

}  // namespace
