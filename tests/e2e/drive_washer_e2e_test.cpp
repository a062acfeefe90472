// End-to-end tests of the Drive Washer under Wine, on drives of their own:
// Q: is a small ext4 file system on a loop-mounted image, R: a read-only
// tmpfs (tests/e2e/wash_drives.sh maps them). A wash must overwrite the
// blocks of a file deleted before it, delete every fill file and put the
// low-disk-space value back; the read-only drive gives the write-protected
// box.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/driver.h"

namespace {

constexpr wchar_t WasherClass[] = L"TFrmDriveWasher";
const std::wstring PoliciesKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
// The text of the file deleted before the wash (one per line).
const std::string Marker = "<<Quillmoor deleted secret 0123456789>>\n";

// The Linux path of the Q: image as a Windows path (through Z:).
std::wstring imagePath() {
    std::wstring path = e2e::toWide(std::getenv("QUILLMOOR_WASH_IMAGE"));
    for (auto& ch : path)
        if (ch == L'/') ch = L'\\';
    return L"Z:" + path;
}

// How often the marker occurs in the raw image.
size_t markersInImage() {
    HANDLE image = CreateFileW(imagePath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    if (image == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open the image");
    std::string content;
    std::vector<char> chunk(1 << 20);
    DWORD got = 0;
    while (ReadFile(image, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) && got > 0)
        content.append(chunk.data(), got);
    CloseHandle(image);
    size_t count = 0;
    for (size_t at = content.find(Marker); at != std::string::npos; at = content.find(Marker, at + 1)) ++count;
    return count;
}

void writeDword(const std::wstring& path, const std::wstring& name, DWORD value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(key);
}

class DriveWasherTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* reason = std::getenv("QUILLMOOR_WASH_SKIP"))
            GTEST_SKIP() << "no small drives for the washer: " << reason;
        if (!std::getenv("QUILLMOOR_WASH_IMAGE")) GTEST_SKIP() << "no small drives for the washer (not mapped)";
        exe_ = e2e::installPrograms() + L"\\Mirefold.exe";
    }

    // Starts the program and opens the washer from the main window.
    HWND openWasher(e2e::Process& process) {
        HWND main = e2e::waitForWindow(process.id(), L"TFrmMain", std::wstring(L"Quillmoor"));
        if (!main) return nullptr;
        e2e::clickButton(e2e::findChild(main, L"Button", L"Drive Washer"));
        return e2e::waitForWindow(process.id(), WasherClass, std::wstring(L" Drive Washer"));
    }
    // Ticks the row of the drive; its caption, or empty when it is not listed.
    static std::wstring tickDrive(HWND washer, wchar_t letter) {
        HWND list = e2e::childWindows(washer, L"SysListView32").at(0);
        for (int row = 0; row < e2e::listViewRowCount(list); ++row) {
            std::wstring caption = e2e::listViewCell(list, row, 0);
            if (caption.size() >= 3 && caption[caption.size() - 3] == letter) {
                e2e::setListViewChecked(list, row, true);
                return caption;
            }
        }
        return {};
    }

    std::wstring exe_;
};

TEST_F(DriveWasherTest, WashOverwritesTheFreeSpaceDeletesItsFilesAndRestoresTheWarning) {
    // wash_drives.sh left the blocks of a deleted file with a known text.
    ASSERT_GT(markersInImage(), 1000u) << "the deleted file's blocks should still hold it";
    writeDword(PoliciesKey, L"NoLowDiskSpaceChecks", 0);
    ULARGE_INTEGER freeBefore{}, total{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(L"Q:\\", &freeBefore, &total, nullptr));

    e2e::Process process = e2e::Process::start(exe_, L"");
    HWND washer = openWasher(process);
    ASSERT_NE(washer, nullptr) << "no Drive Washer window";
    RECT client{};
    GetClientRect(washer, &client);
    EXPECT_EQ(client.right, 490);
    EXPECT_EQ(client.bottom, 342);
    std::wstring caption = tickDrive(washer, L'Q');
    ASSERT_FALSE(caption.empty()) << "Q: is not listed";
    EXPECT_NE(caption.find(L"(Q:)"), std::wstring::npos) << e2e::toUtf8(caption);

    e2e::clickButton(e2e::findChild(washer, L"Button", L"Start Cleaning"));
    std::optional<e2e::MessageBoxInfo> box = e2e::waitForMessageBox(process.id(), 120000);
    ASSERT_TRUE(box.has_value()) << "no box at the end of the wash";
    EXPECT_EQ(box->text, L"The free space of the selected drives was cleaned successfully.");
    EXPECT_EQ(box->caption, L"Congratulations");

    EXPECT_EQ(markersInImage(), 0u) << "the free space still holds the deleted file";
    for (const std::wstring& name : e2e::folderEntries(L"Q:"))
        EXPECT_EQ(name.find(L"TmpErase"), std::wstring::npos) << e2e::toUtf8(name) << " was left";
    ULARGE_INTEGER freeAfter{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(L"Q:\\", &freeAfter, &total, nullptr));
    EXPECT_EQ(freeAfter.QuadPart, freeBefore.QuadPart);
    EXPECT_EQ(e2e::readRegistryDword(HKEY_CURRENT_USER, PoliciesKey, L"NoLowDiskSpaceChecks"), 0u);
    ASSERT_TRUE(e2e::answerMessageBox(*box, IDOK));
    EXPECT_TRUE(e2e::waitUntil([&] { return e2e::findChild(washer, L"Button", L"Start Cleaning") != nullptr; }));
}

TEST_F(DriveWasherTest, AReadOnlyDriveGivesTheWriteProtectedBox) {
    e2e::Process process = e2e::Process::start(exe_, L"");
    HWND washer = openWasher(process);
    ASSERT_NE(washer, nullptr) << "no Drive Washer window";
    ASSERT_FALSE(tickDrive(washer, L'R').empty()) << "R: is not listed";

    e2e::clickButton(e2e::findChild(washer, L"Button", L"Start Cleaning"));
    std::optional<e2e::MessageBoxInfo> box = e2e::waitForMessageBox(process.id());
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, L"Drive R: is read-only or write-protected.");
    EXPECT_EQ(box->caption, L"Error");
    ASSERT_TRUE(e2e::answerMessageBox(*box, IDOK));
    EXPECT_TRUE(e2e::findChild(washer, L"Button", L"Start Cleaning") != nullptr);
}

}  // namespace
