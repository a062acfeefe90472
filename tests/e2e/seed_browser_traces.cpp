// SeedBrowserTraces.exe: puts the browser traces of browser_traces.h into
// the current Wine prefix (for the demo of scripts/run.sh) and lists what of
// them is left. Also stands in for a running browser.
//   SeedBrowserTraces.exe           seed, then list
//   SeedBrowserTraces.exe --list    list the URL cache and the typed addresses
//   SeedBrowserTraces.exe --wait    run (without a window) for ten minutes
#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>

#include "tests/e2e/browser_traces.h"
#include "tests/e2e/driver.h"

namespace {

void list() {
    size_t pages = 0;
    size_t cookies = 0;
    for (const auto& entry : e2e::urlCacheEntries()) {
        ++(e2e::isCookie(entry) ? cookies : pages);
        std::printf("  URL cache:         %s %s\n", e2e::isCookie(entry) ? "cookie" : "page  ",
                    e2e::toUtf8(entry.url).c_str());
    }
    std::printf("  URL cache:         %zu pages, %zu cookies\n", pages, cookies);
    const auto typed = e2e::registryValueNames(HKEY_CURRENT_USER, e2e::TypedUrlsKey);
    std::string names;
    for (const auto& name : typed.value_or(std::vector<std::wstring>{}))
        names += " " + e2e::toUtf8(name) + "=" +
                 e2e::toUtf8(e2e::readRegistryString(HKEY_CURRENT_USER, e2e::TypedUrlsKey, name).value_or(L"?"));
    std::printf("  Typed addresses:  %s\n", typed ? (names.empty() ? " (none)" : names.c_str()) : " (no key)");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    try {
        if (mode == L"--wait") {
            Sleep(600000);
            return 0;
        }
        if (mode.empty()) e2e::seedBrowserTraces();
        list();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "SeedBrowserTraces: %s\n", error.what());
        return 1;
    }
}
