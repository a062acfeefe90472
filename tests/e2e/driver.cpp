// The end-to-end test driver: processes, windows, message boxes, registry.
#include "tests/e2e/driver.h"

#include <commctrl.h>
#include <sddl.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace e2e {

namespace {

// waitUntil sleeps this long between checks, so a condition is tested about every 20 ms plus its
// own cost; the default 30000 ms step allows roughly 1500 checks.
constexpr DWORD PollIntervalMs = 20;

// A Linux path under Wine is reached through drive Z:.
std::wstring windowsPath(const std::string& path) {
    std::wstring wide = toWide(path);
    // Only a path that starts with '/' is treated as Linux and reached through Z:, e.g.
    // "/home/b/build/" becomes "Z:\home\b\build\"; any other path passes unchanged. The loop below
    // then strips trailing backslashes but keeps at least three characters, so "Z:\home\b\build\"
    // loses its last one while "C:\" stays a drive root.
    if (!wide.empty() && wide[0] == L'/') {
        for (auto& ch : wide)
            if (ch == L'/') ch = L'\\';
        wide = L"Z:" + wide;
    }
    while (wide.size() > 3 && wide.back() == L'\\') wide.pop_back();
    return wide;
}

// The full path of the running test executable; GetModuleFileNameW truncates a longer path to
// MAX_PATH characters.
std::wstring modulePath() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::wstring(path, length);
}

// Reads only what PeekNamedPipe reports as available, so the driver never blocks waiting for more
// output from the child. It stops on a null pipe, when peeking or reading fails (such as once the
// child's end is gone and nothing is left), or when nothing is pending. It loops because more data
// can arrive between two reads.
void drainPipe(HANDLE pipe, std::string& into) {
    if (!pipe) return;
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) || available == 0) return;
        std::string chunk(available, '\0');
        DWORD got = 0;
        if (!ReadFile(pipe, chunk.data(), available, &got, nullptr) || got == 0) return;
        into.append(chunk.data(), got);
    }
}

}  // namespace

// Everything before the last backslash: "C:\a\b.exe" gives "C:\a", "C:\x" gives "C:", and a path
// without any backslash gives an empty string.
std::wstring folderOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::string toUtf8(const std::wstring& text) {
    if (text.empty()) return {};
    // Two passes: the first call with no buffer returns the byte count, and the second fills a
    // string of exactly that size, so no terminator ends up inside the result.
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                   nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring toWide(const std::string& text) {
    if (text.empty()) return {};
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

// The condition is checked before the deadline, so one that already holds returns true even with a
// zero timeout. The unsigned subtraction of tick counts stays correct when GetTickCount wraps
// around.
bool waitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(PollIntervalMs);
    }
}

std::wstring buildFolder() {
    // A non-empty QUILLMOOR_BIN_DIR wins. Otherwise three folderOf steps climb from the
    // executable, e.g. "C:\b\tests\e2e\t.exe" to "C:\b\tests\e2e", "C:\b\tests" and finally
    // "C:\b".
    if (const char* configured = std::getenv("QUILLMOOR_BIN_DIR"); configured && *configured)
        return windowsPath(configured);
    // The test program lives in <build>\tests\e2e.
    return folderOf(folderOf(folderOf(modulePath())));
}

std::wstring installPrograms() {
    const std::wstring target = L"C:\\Program Files\\Quillmoor";
    // The result is ignored, so an existing install folder is fine. CopyFileW with FALSE
    // overwrites earlier copies, so each call installs the current build again. A failed copy
    // throws with the Win32 error code.
    CreateDirectoryW(target.c_str(), nullptr);
    for (const wchar_t* name : {L"Mirefold.exe", L"DustkeelService.exe"}) {
        std::wstring from = buildFolder() + L"\\" + name;
        std::wstring to = target + L"\\" + name;
        if (!CopyFileW(from.c_str(), to.c_str(), FALSE))
            throw std::runtime_error("cannot copy " + toUtf8(from) + " (error " + std::to_string(GetLastError()) +
                                     ")");
    }
    return target;
}

// ---- Process ---------------------------------------------------------------

Process Process::start(const std::wstring& exe, const std::wstring& arguments, bool captureOutput) {
    Process process;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    HANDLE outputWrite = nullptr;
    if (captureOutput) {
        // The pipe is created inheritable so that the child can receive the write end as its
        // standard output.
        SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
        if (!CreatePipe(&process.outputRead_, &outputWrite, &inheritable, 0))
            throw std::runtime_error("CreatePipe failed");
        // The read end is made non-inheritable, so only the write end reaches the child.
        SetHandleInformation(process.outputRead_, HANDLE_FLAG_INHERIT, 0);
        startup.dwFlags = STARTF_USESTDHANDLES;
        // Only standard output is redirected into the pipe; standard input and standard error are
        // the driver's own handles.
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = outputWrite;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    // The executable path is quoted so that spaces survive, e.g. "\"C:\Program
    // Files\Quillmoor\Mirefold.exe\" /auto". CreateProcessW needs a writable buffer, which is why
    // commandLine.data() is passed.
    std::wstring commandLine = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    std::wstring folder = folderOf(exe);
    PROCESS_INFORMATION info{};
    // Handles are inherited only when output is captured, and the working folder is the folder of
    // the executable.
    BOOL ok = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, captureOutput, 0, nullptr,
                             folder.c_str(), &startup, &info);
    // The error is taken before CloseHandle, which could overwrite it.
    DWORD error = GetLastError();
    // The parent's copy of the write end is closed so that only the child holds it.
    if (outputWrite) CloseHandle(outputWrite);
    if (!ok) throw std::runtime_error("cannot start " + toUtf8(exe) + " (error " + std::to_string(error) + ")");
    // Only the process handle is kept; the thread handle is not needed.
    CloseHandle(info.hThread);
    process.process_ = info.hProcess;
    process.id_ = info.dwProcessId;
    return process;
}

// The source's handles are nulled so that its destructor neither terminates nor closes the process
// this object now owns; start() relies on this when it returns by value.
Process::Process(Process&& other) noexcept
    : process_(other.process_), id_(other.id_), outputRead_(other.outputRead_), output_(std::move(other.output_)) {
    other.process_ = nullptr;
    other.outputRead_ = nullptr;
}

// A process still running is killed with exit code 1 and given up to 5 s to end before its handle
// is closed.
Process::~Process() {
    if (process_) {
        if (running()) {
            TerminateProcess(process_, 1);
            WaitForSingleObject(process_, 5000);
        }
        CloseHandle(process_);
    }
    if (outputRead_) CloseHandle(outputRead_);
}

// A zero-timeout wait: WAIT_TIMEOUT means it has not signalled yet. A moved-from object has a null
// handle and reports false.
bool Process::running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

// The pipe is drained on every poll, so a chatty child is not stalled on a full pipe. A last drain
// after the exit collects whatever it wrote at the end. On a timeout the result is nullopt and the
// process keeps running.
std::optional<DWORD> Process::waitForExit(DWORD timeoutMs) {
    bool ended = waitUntil(
        [&] {
            drainPipe(outputRead_, output_);
            return !running();
        },
        timeoutMs);
    if (!ended) return std::nullopt;
    drainPipe(outputRead_, output_);
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

// Drains only what is available right now, so text called for before the exit may be partial.
std::string Process::output() {
    drainPipe(outputRead_, output_);
    return output_;
}

// ---- Windows ---------------------------------------------------------------

std::wstring windowText(HWND window) {
    DWORD_PTR length = 0;
    // SendMessageTimeoutW with SMTO_ABORTIFHUNG and 5 s keeps a hung or busy window from blocking
    // the test; on a timeout or failure the text is empty.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length)) return {};
    // One extra character for the terminator WM_GETTEXT writes. The copied count excludes it, so
    // the resize drops it.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 5000, &copied))
        return {};
    text.resize(copied);
    return text;
}

std::wstring className(HWND window) {
    wchar_t name[256];
    int length = GetClassNameW(window, name, 256);
    // A failed GetClassNameW returns 0, which gives an empty name.
    return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

std::vector<HWND> topLevelWindows(DWORD processId, const std::wstring& windowClass,
                                  const std::optional<std::wstring>& title) {
    // The callback lambda captures nothing so that it converts to the function pointer EnumWindows
    // needs; the filters and results travel through this struct passed as LPARAM.
    struct Search {
        DWORD processId;
        const std::wstring* windowClass;
        const std::optional<std::wstring>* title;
        std::vector<HWND> found;
    } search{processId, &windowClass, &title, {}};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* state = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // Returning TRUE keeps the enumeration going, so every matching window is collected.
            // The class is compared exactly (case-sensitive), and the title only when one is
            // given.
            if (owner != state->processId || !IsWindowVisible(window)) return TRUE;
            if (className(window) != *state->windowClass) return TRUE;
            if (*state->title && windowText(window) != **state->title) return TRUE;
            state->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND waitForWindow(DWORD processId, const std::wstring& windowClass, const std::optional<std::wstring>& title,
                   DWORD timeoutMs) {
    // Takes the first match in EnumWindows order. The result of waitUntil is not needed, because
    // found stays null when time runs out.
    HWND found = nullptr;
    waitUntil(
        [&] {
            std::vector<HWND> windows = topLevelWindows(processId, windowClass, title);
            found = windows.empty() ? nullptr : windows.front();
            return found != nullptr;
        },
        timeoutMs);
    return found;
}

std::vector<HWND> childWindows(HWND parent, const std::wstring& windowClass) {
    std::vector<HWND> found;
    // Walks only direct children via GW_CHILD and GW_HWNDNEXT, so controls inside a nested panel
    // are not found. The class is compared case-insensitively.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (_wcsicmp(className(child).c_str(), windowClass.c_str()) == 0) found.push_back(child);
    return found;
}

HWND findChild(HWND parent, const std::wstring& windowClass, const std::wstring& text) {
    // The text must match exactly, case included; the first such child wins.
    for (HWND child : childWindows(parent, windowClass))
        if (windowText(child) == text) return child;
    return nullptr;
}

// PostMessageW returns at once, and the target's thread processes BM_CLICK later.
void clickButton(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

// For example "a\r\nb\n" gives "a","b" and "a\n\nb" gives "a","","b". Empty text gives no lines,
// and a final LF adds no empty line because the loop ends when start reaches the size.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> editLines(HWND edit) { return splitLines(toUtf8(windowText(edit))); }

// ---- List views ------------------------------------------------------------

namespace {

// Memory in the process that owns a window, freed when it goes away.
class RemoteBuffer {
public:
    // Pointers in these list view messages must point into the list's own process, so this opens
    // that process and commits a read-write block there. It throws when either step fails.
    RemoteBuffer(HWND window, size_t size) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (!process_) throw std::runtime_error("cannot open the list view's process");
        address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        if (!address_) throw std::runtime_error("cannot allocate in the list view's process");
    }
    ~RemoteBuffer() {
        // MEM_RELEASE requires a size of 0 and frees the whole allocation.
        VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        CloseHandle(process_);
    }
    // Copying is deleted so that the remote block is freed exactly once.
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    char* address() const { return static_cast<char*>(address_); }
    // The results of WriteProcessMemory and ReadProcessMemory are not checked.
    void write(size_t offset, const void* data, size_t size) {
        WriteProcessMemory(process_, address() + offset, data, size, nullptr);
    }
    void read(size_t offset, void* data, size_t size) {
        ReadProcessMemory(process_, address() + offset, data, size, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

// Capacity of a cell's text in wide characters, including the terminator; longer cell text comes
// back truncated.
constexpr size_t TextChars = 1024;

}  // namespace

// LVM_GETITEMCOUNT takes no pointer, so no remote memory is needed here.
int listViewRowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

std::wstring listViewCell(HWND list, int row, int column) {
    // Layout of the remote block: the LVITEMW at offset 0, followed by 1024 wide characters for
    // the text. pszText therefore holds an address in the list's process.
    RemoteBuffer remote(list, sizeof(LVITEMW) + TextChars * sizeof(wchar_t));
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<wchar_t*>(remote.address() + sizeof(LVITEMW));
    item.cchTextMax = TextChars;
    remote.write(0, &item, sizeof(item));
    // The message returns the number of characters copied, without the terminator, so only those
    // are read back. A zero length gives an empty string.
    LRESULT length = SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote.address()));
    std::wstring text(static_cast<size_t>(length), L'\0');
    if (length > 0) remote.read(sizeof(LVITEMW), text.data(), static_cast<size_t>(length) * sizeof(wchar_t));
    return text;
}

void setListViewChecked(HWND list, int row, bool checked) {
    RemoteBuffer remote(list, sizeof(LVITEMW));
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    // The state image index sits in bits 12 to 15: index 2 (8192) is ticked and 1 (4096) is
    // unticked. The stateMask limits the change to those bits.
    item.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    remote.write(0, &item, sizeof(item));
    SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(remote.address()));
}

bool listViewChecked(HWND list, int row) {
    // With the mask in lParam the state comes back as the result, so no remote memory is needed.
    // Shifting by 12 recovers the image index, and 2 means ticked.
    LRESULT state = SendMessageW(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK);
    return ((state & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

// ---- Message boxes ---------------------------------------------------------

std::optional<MessageBoxInfo> waitForMessageBox(DWORD processId, DWORD timeoutMs) {
    // "#32770" is the dialog class, and no title is given, so any visible dialog of the process
    // counts as the box.
    HWND box = waitForWindow(processId, L"#32770", std::nullopt, timeoutMs);
    if (!box) return std::nullopt;
    MessageBoxInfo info;
    info.window = box;
    info.caption = windowText(box);
    // The message text is the static control with id 0xFFFF; the icon is
    // another static without text.
    if (HWND text = GetDlgItem(box, 0xFFFF)) info.text = windowText(text);
    // When there is no item with id 0xFFFF or it has no text, the longest Static text is taken,
    // which passes over the text-less icon.
    if (info.text.empty())
        for (HWND child : childWindows(box, L"Static"))
            if (std::wstring text = windowText(child); text.size() > info.text.size()) info.text = text;
    return info;
}

bool answerMessageBox(const MessageBoxInfo& box, int buttonId) {
    HWND button = GetDlgItem(box.window, buttonId);
    // False when the box has no button with that id, e.g. IDYES on an OK-only box. True only means
    // the click was posted, not that the box has closed.
    if (!button) return false;
    clickButton(button);
    return true;
}

// ---- Registry and security -------------------------------------------------

std::optional<std::wstring> readRegistryString(HKEY root, const std::wstring& path, const std::wstring& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    std::optional<std::wstring> value;
    // The first query learns the size. Only REG_SZ is accepted, so an expandable string or any
    // other type gives nullopt.
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        // One more character than the data holds keeps the string terminated even when it was
        // stored without a NUL.
        std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(key, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) ==
            ERROR_SUCCESS) {
            // Cuts at the first NUL within the stored characters, dropping the stored terminator:
            // "abc" stored as 8 bytes gives 4 characters and a length of 3.
            data.resize(wcsnlen(data.c_str(), size / sizeof(wchar_t)));
            value = data;
        }
    }
    RegCloseKey(key);
    return value;
}

std::wstring currentUserSidText() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    // This first call is expected to fail; it only reports the buffer size the TokenUser record
    // needs.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    std::wstring text;
    if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        wchar_t* converted = nullptr;
        // ConvertSidToStringSidW allocates the text, which LocalFree releases. Any failure on the
        // way leaves the result empty.
        if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &converted)) {
            text = converted;
            LocalFree(converted);
        }
    }
    CloseHandle(token);
    return text;
}


// ---- Files -----------------------------------------------------------------

void writeFile(const std::wstring& path, const std::string& content) {
    // CREATE_ALWAYS creates the file or truncates an existing one; a share mode of 0 keeps others
    // out while it is written.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot create " + toUtf8(path) + " (error " + std::to_string(GetLastError()) + ")");
    DWORD written = 0;
    BOOL ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    // A single WriteFile must write everything; a short write throws as well as a failed one.
    if (!ok || written != content.size()) throw std::runtime_error("cannot write " + toUtf8(path));
}

bool fileExists(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    // False for a missing path, for any failure and for directories.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::wstring> folderEntries(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    // The pattern is the folder plus "\*", e.g. "C:" gives "C:\*". A missing folder gives an empty
    // list.
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        std::wstring name = data.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    // Sorted by wide-character value, so uppercase names come before lowercase ones.
    std::sort(names.begin(), names.end());
    return names;
}

void removeFolderContent(const std::wstring& folder) {
    for (const std::wstring& name : folderEntries(folder)) {
        std::wstring path = folder + L"\\" + name;
        // Attributes are cleared first so that read-only entries can be deleted. Directories are
        // emptied recursively and then removed; the given folder itself stays, and failures are
        // ignored.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            removeFolderContent(path);
            RemoveDirectoryW(path.c_str());
        } else {
            DeleteFileW(path.c_str());
        }
    }
}

// ---- Registry --------------------------------------------------------------

std::optional<DWORD> readRegistryDword(HKEY root, const std::wstring& path, const std::wstring& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof(value);
    // Missing key or value, a type other than REG_DWORD, or data larger than 4 bytes (the call
    // fails) all give nullopt.
    LONG status = RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || type != REG_DWORD) return std::nullopt;
    return value;
}

std::optional<std::vector<std::wstring>> registryValueNames(HKEY root, const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return std::nullopt;
    std::vector<std::wstring> names;
    // Enumerates by index until RegEnumValueW fails at the end of the list. Length is reset on
    // every pass because the call overwrites it. An existing key without values gives an empty
    // vector; subkeys are not listed.
    for (DWORD index = 0;; ++index) {
        wchar_t name[16384];
        DWORD length = 16384;
        if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    RegCloseKey(key);
    return names;
}

void writeRegistryString(HKEY root, const std::wstring& path, const std::wstring& name, const std::wstring& value) {
    HKEY key = nullptr;
    // Creates the key path when it is missing. The size passed below counts the terminating NUL.
    if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create the key " + toUtf8(path));
    LONG status = RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) throw std::runtime_error("cannot write " + toUtf8(path) + "\\" + toUtf8(name));
}

void deleteRegistryValue(HKEY root, const std::wstring& path, const std::wstring& name) {
    HKEY key = nullptr;
    // A missing key is not an error, and the result of the delete is ignored, so a missing value
    // is fine too.
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueW(key, name.c_str());
    RegCloseKey(key);
}

void setWindowsVersion(const std::wstring& exeName, const std::wstring& version) {
    // Wine reads the Version value under AppDefaults per executable name, so only later starts of
    // that program see the new value.
    writeRegistryString(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\" + exeName, L"Version", version);
}

}  // namespace e2e
