// What the two halves of the win32 window layer share: the application's
// hidden window, the fonts, and the marks that tell special controls apart.
#pragma once

#include <windows.h>

#include <string>

namespace platform::win32 {

// The application's own hidden top-level window, created at first use. It
// owns every form that has no other owner and carries the application title.
HWND applicationWindow();

// The dialog font of the system, and its underlined form for link labels.
HFONT guiFont();
HFONT linkFont();

// A window property on child controls that need special drawing or
// handling by their parent form.
inline constexpr const wchar_t* ControlKindProperty = L"Quillmoor.ControlKind";
enum class SpecialControl : UINT_PTR { None = 0, Link = 1, Memo = 2 };

inline SpecialControl specialControl(HWND control) {
    return static_cast<SpecialControl>(reinterpret_cast<UINT_PTR>(GetPropW(control, ControlKindProperty)));
}

// Drops the log memo's waiting change (its whole text is set anew, or the
// control goes away).
void forgetMemoChanges(HWND memo);

// A form's property holding the id of its default push button, which the
// form answers DM_GETDEFID with; the dialog manager's Enter presses it.
inline constexpr const wchar_t* DefaultButtonProperty = L"Quillmoor.DefaultId";

// An edit box's property holding the spin arrows beside it, which are shown
// and hidden with the box.
inline constexpr const wchar_t* SpinArrowsProperty = L"Quillmoor.SpinArrows";

// Throws platform::Error for a window that could not be created, with the
// system's reason when it gave one (Wine without a display gives none).
[[noreturn]] void throwCreationError(const std::string& what);

// A length of the layout, which is given for 96 DPI, in pixels of the
// screen's DPI (the program declares itself DPI-aware).
inline int scaled(int length) {
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        int value = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen) ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return MulDiv(length, dpi, 96);
}

// The icon of the executable (resource id 1), or the system's default.
HICON applicationIcon();

}  // namespace platform::win32
