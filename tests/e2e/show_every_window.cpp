// ShowEveryWindow.exe: starts Mirefold.exe, opens each of its windows in
// turn from its buttons (and each tab of the tabbed dialogs), saves a
// screenshot of each window to its own PNG and closes it again with Cancel,
// Exit or OK. The screenshots are cut from the X screen by ImageMagick's
// import, so this runs inside a Wine virtual desktop on an X display (the
// --gui screenshots of scripts/run.sh).
//   ShowEveryWindow.exe PROGRAM.exe LINUX_FOLDER
// Prints the path of every PNG it saved; exits with 1 when a window did not
// open or could not be saved.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/e2e/driver.h"
#include "tests/e2e/x_input.h"

namespace {

class Shooter {
public:
    Shooter(const std::wstring& program, std::string folder)
        : process_(e2e::Process::start(program, L"")), folder_(std::move(folder)) {}

    HWND mainWindow() {
        HWND main = e2e::waitForWindow(process_.id(), L"TFrmMain", std::wstring(L"Quillmoor"));
        if (!main) throw std::runtime_error("the main window did not show");
        return main;
    }

    // Presses the nth button with that caption and waits for the window.
    HWND open(HWND from, const std::wstring& caption, const std::wstring& windowClass, size_t nth = 0) {
        size_t seen = 0;
        for (HWND button : e2e::childWindows(from, L"Button")) {
            if (e2e::windowText(button) != caption || seen++ != nth) continue;
            e2e::clickButton(button);
            HWND window = e2e::waitForWindow(process_.id(), windowClass);
            if (!window) throw std::runtime_error("no " + e2e::toUtf8(windowClass) + " after " + e2e::toUtf8(caption));
            return window;
        }
        throw std::runtime_error("no button " + e2e::toUtf8(caption));
    }

    void close(HWND window, const std::wstring& caption) {
        e2e::clickButton(e2e::findChild(window, L"Button", caption));
        if (!e2e::waitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }))
            throw std::runtime_error("a window did not close with " + e2e::toUtf8(caption));
    }

    // Saves the window as it shows on the screen, once two screenshots in a
    // row are the same (the window has finished drawing).
    void shoot(HWND window, const std::string& name) {
        RECT area{};
        GetWindowRect(window, &area);
        const std::string path = folder_ + "/mirefold-" + name + ".png";
        const std::string geometry = std::to_string(area.right - area.left) + "x" +
                                     std::to_string(area.bottom - area.top) + "+" + std::to_string(area.left) +
                                     "+" + std::to_string(area.top);
        const std::string quoted = "'" + path + "'";
        e2e::runHostCommand("rm -f " + quoted);
        for (int attempt = 0; attempt < 20; ++attempt) {
            Sleep(250);
            const auto same = e2e::runHostCommand("import -window root -crop " + geometry + " +repage " + quoted +
                                                  ".new.png && if cmp -s " + quoted + ".new.png " + quoted +
                                                  "; then rm " + quoted + ".new.png; else mv " + quoted +
                                                  ".new.png " + quoted + "; exit 3; fi");
            if (same == 0) {
                std::printf("%s\n", path.c_str());
                std::fflush(stdout);
                return;
            }
        }
        throw std::runtime_error("the screenshot " + path + " did not settle");
    }

    // A dialog without pages: opened from its owner's button, saved, closed.
    void shootDialog(HWND owner, const std::wstring& button, const std::wstring& windowClass, size_t nth,
                     const std::string& name, const std::wstring& closeWith) {
        HWND dialog = open(owner, button, windowClass, nth);
        shoot(dialog, name);
        close(dialog, closeWith);
    }

    // Each page of a tab control in turn, by the arrow key the control
    // answers with a change of page.
    void shootPages(HWND window, HWND tabs, const std::string& prefix, const std::vector<std::string>& pages) {
        for (size_t page = 0; page < pages.size(); ++page) {
            if (page > 0) {
                PostMessageW(tabs, WM_KEYDOWN, VK_RIGHT, 1);
                PostMessageW(tabs, WM_KEYUP, VK_RIGHT, 1u << 31 | 1u << 30 | 1);
                const auto wanted = static_cast<LRESULT>(page);
                if (!e2e::waitUntil([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == wanted; }))
                    throw std::runtime_error("the tab " + pages[page] + " did not open");
            }
            shoot(window, prefix + "-" + pages[page]);
        }
    }

private:
    e2e::Process process_;
    std::string folder_;
};

// The window's tab control with that many tabs (the nested ones are told
// apart by their tabs, not by their order among the children).
HWND tabsWithCount(HWND window, LRESULT count) {
    for (HWND tabs : e2e::childWindows(window, L"SysTabControl32"))
        if (SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0) == count) return tabs;
    throw std::runtime_error("no tab control with " + std::to_string(count) + " tabs");
}

void showEveryWindow(Shooter& shooter) {
    HWND main = shooter.mainWindow();
    shooter.shoot(main, "main-window");

    HWND options = shooter.open(main, L"Options", L"TFrmOptions");
    // The browser page first, with each browser's tab, then the other pages.
    shooter.shootPages(options, tabsWithCount(options, 4), "options-browsers",
                       {"internet-explorer", "firefox", "netscape", "opera"});
    shooter.shootPages(options, tabsWithCount(options, 3), "options", {"browsers", "windows", "plug-ins"});
    shooter.shootDialog(options, L"Keep ...", L"TFrmIECookies", 0, "keep-cookies", L"Cancel");
    shooter.shootDialog(options, L"Keep ...", L"TFrmIEAddressBarHistory", 1, "keep-address-bar-history", L"Cancel");
    shooter.close(options, L"Cancel");

    HWND misc = shooter.open(main, L"Miscellaneous", L"TFrmMiscellaneous");
    shooter.shootPages(misc, tabsWithCount(misc, 3), "miscellaneous", {"general", "security", "schedule"});
    // Its Options button works only with the boss key on (Cancel undoes that).
    HWND bossKey = e2e::findChild(misc, L"Button", L"Enable boss key");
    if (bossKey && SendMessageW(bossKey, BM_GETCHECK, 0, 0) != BST_CHECKED) e2e::clickButton(bossKey);
    e2e::waitUntil([&] { return SendMessageW(bossKey, BM_GETCHECK, 0, 0) == BST_CHECKED; });
    shooter.shootDialog(misc, L"Options", L"TFrmBosskeyOption", 0, "boss-key-option", L"Cancel");
    shooter.shootDialog(misc, L"Options", L"TFrmShutdownOptions", 1, "shutdown-options", L"Cancel");
    shooter.close(misc, L"Canel");

    shooter.shootDialog(main, L"File Shredder", L"TFrmFileShredder", 0, "file-shredder", L"Exit");
    shooter.shootDialog(main, L"Drive Washer", L"TFrmDriveWasher", 0, "drive-washer", L"Cancel");
    shooter.shootDialog(main, L"About", L"TFrmAbout", 0, "about", L"OK");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ShowEveryWindow.exe PROGRAM.exe LINUX_FOLDER\n");
        return 2;
    }
    try {
        Shooter shooter(argv[1], e2e::toUtf8(argv[2]));
        showEveryWindow(shooter);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ShowEveryWindow: %s\n", error.what());
        return 1;
    }
}
