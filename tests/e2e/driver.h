// A small driver for the end-to-end tests: starts the real programs, finds
// their windows and message boxes, reads and presses them, reads the
// registry. Waits poll with a deadline; nothing sleeps blindly.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// How long a step may take before the test gives up on it.
inline constexpr DWORD StepTimeoutMs = 30000;

// Polls the condition until it holds or the time is up; true when it held.
bool waitUntil(const std::function<bool()>& condition, DWORD timeoutMs = StepTimeoutMs);

// The folder of the built programs as a Windows path (QUILLMOOR_BIN_DIR, a
// Linux path under Wine, or two levels above the test program).
std::wstring buildFolder();

// Copies Mirefold.exe and DustkeelService.exe from the build into a fresh
// install folder on C: and returns that folder (no trailing backslash).
std::wstring installPrograms();

// A started program. Ends it (if still running) when it goes away.
class Process {
public:
    // Starts "exe" arguments in the folder of exe. With captureOutput, the
    // program's standard output and error go into a pipe read by output().
    static Process start(const std::wstring& exe, const std::wstring& arguments, bool captureOutput = false);
    Process(Process&& other) noexcept;
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    DWORD id() const { return id_; }
    bool running() const;
    // Waits for the end; the exit code, or nullopt when it still runs.
    std::optional<DWORD> waitForExit(DWORD timeoutMs = StepTimeoutMs);
    // Everything the program wrote to the captured output until it ended.
    std::string output();

private:
    Process() = default;
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
    HANDLE outputRead_ = nullptr;
    std::string output_;
};

std::wstring windowText(HWND window);
std::wstring className(HWND window);

// The visible top-level windows of a process whose class (and, when given,
// title) match.
std::vector<HWND> topLevelWindows(DWORD processId, const std::wstring& windowClass,
                                  const std::optional<std::wstring>& title = std::nullopt);
// Waits for such a window; nullptr when none showed in time.
HWND waitForWindow(DWORD processId, const std::wstring& windowClass,
                   const std::optional<std::wstring>& title = std::nullopt, DWORD timeoutMs = StepTimeoutMs);

// Direct children of a window with that class, in creation order.
std::vector<HWND> childWindows(HWND parent, const std::wstring& windowClass);
// The child of that class with exactly that text; nullptr when there is none.
HWND findChild(HWND parent, const std::wstring& windowClass, const std::wstring& text);

// Presses a button the way a click does (asynchronously, so that a box the
// click opens does not block the driver).
void clickButton(HWND button);

// Text split into lines at LF (a CR before it dropped); the empty piece
// after a final line break is not a line.
std::vector<std::string> splitLines(const std::string& text);
// The lines of a multi-line edit control (the log).
std::vector<std::string> editLines(HWND edit);

// A list view of another process (SysListView32): its rows, a cell's text,
// whether a row is ticked, and ticking it. The item records travel through
// memory allocated in the owning process, as the messages need.
int listViewRowCount(HWND list);
std::wstring listViewCell(HWND list, int row, int column);
void setListViewChecked(HWND list, int row, bool checked);
bool listViewChecked(HWND list, int row);

// A standard message box (class "#32770") of the process.
struct MessageBoxInfo {
    HWND window = nullptr;
    std::wstring caption;
    std::wstring text;
};
std::optional<MessageBoxInfo> waitForMessageBox(DWORD processId, DWORD timeoutMs = StepTimeoutMs);
// Presses the box's button with that id (IDOK, IDYES, ...).
bool answerMessageBox(const MessageBoxInfo& box, int buttonId);

// A string value of the registry; nullopt when the key or value is missing.
std::optional<std::wstring> readRegistryString(HKEY root, const std::wstring& path, const std::wstring& name);

// The text form of the current user's SID, as Windows writes it.
std::wstring currentUserSidText();

// ---- Files ----
std::wstring folderOf(const std::wstring& path);
void writeFile(const std::wstring& path, const std::string& content);
bool fileExists(const std::wstring& path);
// Names in a folder without "." and "..", sorted.
std::vector<std::wstring> folderEntries(const std::wstring& folder);
void removeFolderContent(const std::wstring& folder);

// ---- More registry ----
std::optional<DWORD> readRegistryDword(HKEY root, const std::wstring& path, const std::wstring& name);
// nullopt when the key is missing.
std::optional<std::vector<std::wstring>> registryValueNames(HKEY root, const std::wstring& path);
void writeRegistryString(HKEY root, const std::wstring& path, const std::wstring& name, const std::wstring& value);
void deleteRegistryValue(HKEY root, const std::wstring& path, const std::wstring& name);
// The Windows version Wine reports to one program ("winxp64", "win98").
void setWindowsVersion(const std::wstring& exeName, const std::wstring& version);

std::string toUtf8(const std::wstring& text);
std::wstring toWide(const std::string& text);

}  // namespace e2e
