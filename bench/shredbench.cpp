// shredbench: shreds the given files and folders with the program's own
// secure-deletion code, for the whole-process comparison in compare.sh.
//   shredbench [--method DoD|NSA|Gutmann|<other>] [--passes N] PATH...
//   shredbench [--method M] [--passes N] --temp-folder FOLDER
//   shredbench [--method M] [--passes N] --firefox-appdata FOLDER
// A file goes to ShredFile, a folder to ShredFolder; --temp-folder points
// TMP and TEMP at FOLDER and runs the erase run's temporary-folder item;
// --firefox-appdata points APPDATA at FOLDER and runs the Firefox Cache item.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "erasers/mozilla.h"
#include "erasers/windows.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "wipe/byte_size.h"
#include "wipe/shred.h"

namespace {

struct Options {
    std::string method = "DoD";
    int32_t passes = 3;
    std::string tempFolder;
    std::string firefoxAppData;
    std::vector<std::string> paths;
};

bool parse(const std::vector<std::string>& args, Options& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--method" && hasValue) options.method = args[++i];
        else if (arg == "--passes" && hasValue) options.passes = std::atoi(args[++i].c_str());
        else if (arg == "--temp-folder" && hasValue) options.tempFolder = args[++i];
        else if (arg == "--firefox-appdata" && hasValue) options.firefoxAppData = args[++i];
        else if (arg.starts_with("--")) return false;
        else options.paths.push_back(arg);
    }
    return !options.paths.empty() || !options.tempFolder.empty() || !options.firefoxAppData.empty();
}

// The process's own TMP and TEMP, which the temporary-folder item reads
// through the system's temp path.
bool pointTempAt(const std::string& folder) {
    const std::wstring wide(folder.begin(), folder.end());  // ASCII paths only
    return _wputenv_s(L"TMP", wide.c_str()) == 0 && _wputenv_s(L"TEMP", wide.c_str()) == 0;
}

}  // namespace

int wmain() {
    Options options;
    if (!parse(platform::commandLineArguments(), options)) {
        std::fputs("usage: shredbench [--method M] [--passes N] (PATH... | --temp-folder FOLDER | --firefox-appdata FOLDER)\n",
                   stderr);
        return 2;
    }
    // The folder routines write to a log, a memo of a (hidden) window; plain
    // files need none, so file runs do without a display.
    std::optional<platform::ui::Window> window;
    std::optional<platform::ui::Memo> log;
    auto theLog = [&]() -> platform::ui::Memo& {
        if (!log) {
            window.emplace(platform::ui::WindowSpec{"shredbench", 10, 10});
            log.emplace(*window, platform::ui::Rect{0, 0, 10, 10});
            log->addLine("");
        }
        return *log;
    };

    bool needsLog = !options.tempFolder.empty() || !options.firefoxAppData.empty();
    for (const std::string& path : options.paths) needsLog = needsLog || platform::directoryExists(path);
    if (needsLog) theLog();  // the window is made before the clock starts

    const auto start = std::chrono::steady_clock::now();
    if (!options.tempFolder.empty()) {
        if (!pointTempAt(options.tempFolder)) return 3;
        std::printf("temporary folder: %s\n", platform::tempFolderPath().c_str());
        EraseTempFolder(options.method, options.passes, theLog());
    }
    if (!options.firefoxAppData.empty()) {
        const std::wstring wide(options.firefoxAppData.begin(), options.firefoxAppData.end());  // ASCII only
        if (_wputenv_s(L"APPDATA", wide.c_str()) != 0) return 3;
        EraseFirefoxCache(options.method, options.passes, theLog());
    }
    for (const std::string& path : options.paths) {
        if (platform::directoryExists(path)) ShredFolder(path, options.method, options.passes, theLog());
        else ShredFile(path, options.method, options.passes);
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

    if (log) std::printf("log: %s\n", log->lines().back().c_str());
    std::printf("seconds: %.3f\n", seconds.count());
    return 0;
}
