// Shell services on real Windows: ShellExecute, emptying the Recycle Bin
// through SHEmptyRecycleBinA loaded at run time, and the clipboard.
#include <windows.h>
#include <shellapi.h>

#include "platform/error.h"
#include "platform/shell.h"
#include "platform/win32/win32_strings.h"

namespace platform {

using win32::widen;

// The widened strings are kept in locals so their pointers stay valid for the whole call. The
// result of ShellExecuteW is not checked, so failures are not reported.
void shellExecute(void* ownerWindow, const std::string& verb, const std::string& file,
                  const std::string& parameters, const std::string& folder, int showCommand) {
    std::wstring wideVerb = widen(verb);
    std::wstring wideParameters = widen(parameters);
    std::wstring wideFolder = widen(folder);
    // An empty verb means the shell's default verb.
    ShellExecuteW(static_cast<HWND>(ownerWindow), verb.empty() ? nullptr : wideVerb.c_str(), widen(file).c_str(),
                  parameters.empty() ? nullptr : wideParameters.c_str(),
                  folder.empty() ? nullptr : wideFolder.c_str(), showCommand);
}

// Loads the shell library at run time and tells a missing library apart from a missing function
// and from a failed call. An empty root path empties the Recycle Bin of every drive, with no
// confirmation, progress window or sound. The library is freed before returning.
RecycleBinResult emptyRecycleBin() {
    using EmptyRecycleBinFn = HRESULT(WINAPI*)(HWND, LPCSTR, DWORD);
    HMODULE shell = LoadLibraryA("Shell32.dll");
    if (!shell) return RecycleBinResult::LibraryMissing;
    auto empty = reinterpret_cast<EmptyRecycleBinFn>(
        reinterpret_cast<void*>(GetProcAddress(shell, "SHEmptyRecycleBinA")));
    RecycleBinResult result = RecycleBinResult::FunctionMissing;
    if (empty) {
        const DWORD quiet = SHERB_NOCONFIRMATION | SHERB_NOPROGRESSUI | SHERB_NOSOUND;
        result = SUCCEEDED(empty(nullptr, "", quiet)) ? RecycleBinResult::Emptied : RecycleBinResult::Failed;
    }
    FreeLibrary(shell);
    return result;
}

// The clipboard is opened with no owner window. The error from EmptyClipboard is read before
// CloseClipboard can change the last error.
void emptyClipboard() {
    if (!OpenClipboard(nullptr)) throwSystemError(GetLastError());
    if (!EmptyClipboard()) {
        DWORD error = GetLastError();
        CloseClipboard();
        throwSystemError(error);
    }
    CloseClipboard();
}

}  // namespace platform
