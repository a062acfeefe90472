// Ending the Windows session on real Windows: the shutdown privilege,
// ExitWindowsEx and the shell's automation object, called late bound.
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#include "platform/error.h"
#include "platform/session.h"

namespace platform {

// Enables the shutdown privilege on the process token. Every failure is silent, and the result of
// AdjustTokenPrivileges is not checked.
void enableShutdownPrivilege() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    if (LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid))
        AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    CloseHandle(token);
}

void exitWindows(uint32_t flags) { ExitWindowsEx(flags, 0); }

namespace {

// Initializes COM on this thread for the object's lifetime.
class ComApartment {
public:
    // S_FALSE, meaning COM was already initialized on this thread, also counts as success and is
    // balanced by CoUninitialize. A failure such as a different apartment mode leaves COM
    // untouched.
    ComApartment() : initialized_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ComApartment() {
        if (initialized_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialized_;
};

void throwIfFailed(HRESULT result) {
    if (FAILED(result)) throwSystemError(static_cast<uint32_t>(result));
}

// The method is called late bound. Its DISPID is looked up by name and it is invoked with no
// arguments. The strings the exception info may hold are freed whether or not the call failed.
void callShutDownWindows(IDispatch* shell) {
    wchar_t methodName[] = L"ShutDownWindows";
    LPOLESTR names[] = {methodName};
    DISPID method = 0;
    throwIfFailed(shell->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &method));
    DISPPARAMS noArguments{};
    EXCEPINFO exception{};
    HRESULT result = shell->Invoke(method, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &noArguments, nullptr,
                                   &exception, nullptr);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    // A method that raised an exception tells its own error code in it.
    if (result == DISP_E_EXCEPTION && FAILED(exception.scode)) result = exception.scode;
    throwIfFailed(result);
}

}  // namespace

void showShutdownWindowsDialog() {
    // The apartment is declared first, so it is destroyed last, after the shell object has been
    // released.
    ComApartment apartment;
    CLSID shellClass{};
    throwIfFailed(CLSIDFromProgID(L"Shell.Application", &shellClass));
    IDispatch* shell = nullptr;
    throwIfFailed(CoCreateInstance(shellClass, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                   reinterpret_cast<void**>(&shell)));
    // The object is released on both the throwing and the normal path.
    try {
        callShutDownWindows(shell);
    } catch (...) {
        shell->Release();
        throw;
    }
    shell->Release();
}

}  // namespace platform
