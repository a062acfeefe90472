// A stand-in for other programs in the end-to-end tests: it owns top-level
// windows whose classes and titles the boss key looks at, keeps their
// messages flowing, and writes each session-end query it gets to a file,
// refusing it (so that a test's own request to end the session stops there).
//   window_owner.exe RECORD_FILE
#include <windows.h>

#include <string>

namespace {

constexpr wchar_t ChatClass[] = L"QuillmoorTestChat";
constexpr wchar_t OtherClass[] = L"QuillmoorTestOther";
constexpr wchar_t DialogClass[] = L"#32770";

std::wstring g_recordFile;

void record(const char* line) {
    HANDLE file = CreateFileW(g_recordFile.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(strlen(line)), &written, nullptr);
    WriteFile(file, "\r\n", 2, &written, nullptr);
    CloseHandle(file);
}

LRESULT CALLBACK otherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_QUERYENDSESSION:
            record("WM_QUERYENDSESSION");
            return FALSE;
        case WM_CLOSE:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

void registerClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

HWND createWindow(const wchar_t* windowClass, const wchar_t* title, bool visible, int row) {
    DWORD style = WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0);
    return CreateWindowExW(0, windowClass, title, style, 10 + row * 30, 10 + row * 30, 300, 120, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    g_recordFile = argv[1];
    registerClass(ChatClass, DefWindowProcW);
    registerClass(OtherClass, otherProc);

    const bool created = createWindow(ChatClass, L"Chat 1", true, 0) && createWindow(ChatClass, L"Chat 2", false, 1) &&
                         createWindow(DialogClass, L"Alice - Buddy List Window", true, 2) &&
                         createWindow(DialogClass, L"Save As", true, 3) && createWindow(OtherClass, L"Other", true, 4);
    if (!created) return 1;

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
