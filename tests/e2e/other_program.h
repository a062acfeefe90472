// Another program for the end-to-end tests to watch: window_owner.exe with
// its windows (two of class QuillmoorTestChat, "Chat 1" shown and "Chat 2"
// hidden; two dialogs, "Alice - Buddy List Window" and "Save As"; one
// QuillmoorTestOther) and the file where it records session-end queries.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"

namespace e2e {

struct OtherProgramWindows {
    HWND chat1 = nullptr, chat2 = nullptr, buddyList = nullptr, saveAs = nullptr, other = nullptr;
};

// Top-level windows of the process with that class and title, shown or not.
inline HWND findProcessWindow(DWORD processId, const std::wstring& windowClass, const std::wstring& title) {
    struct Search {
        DWORD processId;
        const std::wstring* windowClass;
        const std::wstring* title;
        HWND found;
    } search{processId, &windowClass, &title, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->processId && className(window) == *s->windowClass && windowText(window) == *s->title) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class OtherProgram {
public:
    // Starts it and waits for its five windows; recordFile gets one line
    // "WM_QUERYENDSESSION" per session-end query.
    explicit OtherProgram(const std::wstring& recordFile)
        : recordFile_(recordFile),
          process_(Process::start(buildFolder() + L"\\tests\\e2e\\window_owner.exe", L"\"" + recordFile + L"\"")) {
        waitUntil([&] {
            const DWORD id = process_.id();
            windows_.chat1 = findProcessWindow(id, L"QuillmoorTestChat", L"Chat 1");
            windows_.chat2 = findProcessWindow(id, L"QuillmoorTestChat", L"Chat 2");
            windows_.buddyList = findProcessWindow(id, L"#32770", L"Alice - Buddy List Window");
            windows_.saveAs = findProcessWindow(id, L"#32770", L"Save As");
            windows_.other = findProcessWindow(id, L"QuillmoorTestOther", L"Other");
            return windows_.chat1 && windows_.chat2 && windows_.buddyList && windows_.saveAs && windows_.other;
        });
    }

    const OtherProgramWindows& windows() const { return windows_; }
    bool ready() const {
        return windows_.chat1 && windows_.chat2 && windows_.buddyList && windows_.saveAs && windows_.other;
    }
    Process& process() { return process_; }
    // The number of session-end queries recorded so far.
    int sessionEndQueries() const {
        HANDLE file = CreateFileW(recordFile_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE) return 0;
        char buffer[4096];
        DWORD read = 0;
        ReadFile(file, buffer, sizeof(buffer), &read, nullptr);
        CloseHandle(file);
        return static_cast<int>(splitLines(std::string(buffer, read)).size());
    }

private:
    std::wstring recordFile_;
    Process process_;
    OtherProgramWindows windows_;
};

}  // namespace e2e
