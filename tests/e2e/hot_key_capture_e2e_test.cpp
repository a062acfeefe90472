// End-to-end test of the hot-key capture under Wine with real key events:
// xdotool types into the X server, Wine turns that into key messages for
// the boss-key box of the Miscellaneous dialog, and Enter presses the
// default OK, which stores what the box shows.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/e2e/x_input.h"

namespace {

HWND focusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

HWND editWithText(HWND parent, const std::wstring& text) {
    for (HWND edit : e2e::childWindows(parent, L"Edit"))
        if (e2e::windowText(edit) == text) return edit;
    return nullptr;
}

TEST(HotKeyCaptureTest, TypedCombinationsShowInTheBoxAndEnterStoresTheLast) {
    const std::wstring folder = e2e::installPrograms();
    const std::wstring settings = folder + L"\\Options.ini";
    // Ctrl+Alt+B must not be the program's own registered boss key here, or
    // the system would take it before the box sees it.
    e2e::writeFile(settings, "[Miscellaneous]\r\nEnableBosskey=1\r\nBossKey=Ctrl+Shift+F3\r\n");
    e2e::Process process = e2e::Process::start(folder + L"\\Mirefold.exe", L"");
    HWND main = e2e::waitForWindow(process.id(), L"TFrmMain", std::wstring(L"Quillmoor"));
    ASSERT_NE(main, nullptr);
    e2e::clickButton(e2e::findChild(main, L"Button", L"Miscellaneous"));
    HWND misc = e2e::waitForWindow(process.id(), L"TFrmMiscellaneous");
    ASSERT_NE(misc, nullptr);
    HWND box = editWithText(misc, L"Ctrl+Shift+F3");
    ASSERT_NE(box, nullptr);

    ASSERT_TRUE(e2e::focusWindow(misc)) << "the dialog did not get the X input focus";
    // The box takes the focus when the mouse moves over it.
    RECT area{};
    GetWindowRect(box, &area);
    e2e::xdotool("mousemove --sync " + std::to_string((area.left + area.right) / 2) + " " +
                 std::to_string((area.top + area.bottom) / 2));
    e2e::xdotool("mousemove_relative --sync 2 0");
    ASSERT_TRUE(e2e::waitUntil([&] { return focusOf(misc) == box; })) << "the box did not take the focus";

    struct Case {
        const char* keys;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"ctrl+alt+b", L"Ctrl+Alt+B"},
        {"q", L""},  // a letter alone is no hot key
        {"ctrl+shift+alt+7", L"Ctrl+Shift+Alt+7"},
        {"F9", L"F9"},
        {"shift+F2", L"Shift+F2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        e2e::xdotool(std::string("key --clearmodifiers ") + c.keys);
        EXPECT_TRUE(e2e::waitUntil([&] { return e2e::windowText(box) == c.shown; }, 5000))
            << "the box shows \"" << e2e::toUtf8(e2e::windowText(box)) << "\"";
    }

    // Enter in the box presses the dialog's default button, OK.
    e2e::xdotool("key --clearmodifiers Return");
    ASSERT_TRUE(e2e::waitUntil([&] { return !IsWindow(misc) || !IsWindowVisible(misc); }));
    wchar_t stored[64] = {};
    GetPrivateProfileStringW(L"Miscellaneous", L"BossKey", L"<missing>", stored, 64, settings.c_str());
    EXPECT_STREQ(stored, L"Shift+F2");
}

}  // namespace
