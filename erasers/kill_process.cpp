// KillProcessByName: the browser erasers end a running browser first, so
// that it cannot hold or write back the files they erase.
#include "erasers/kill_process.h"

#include "platform/process.h"

namespace {

// Only a to z change: the names compared are ANSI executable names.
std::string upperAscii(std::string text) {
    for (auto& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string fileNamePart(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool KillProcessByName(const std::string& exeName) {
    const auto processes = platform::processSnapshot();
    if (!processes) return false;
    const std::string wanted = upperAscii(exeName);
    const uint32_t self = platform::currentProcessId();
    bool result = false;
    for (const auto& process : *processes) {
        const std::string exe = upperAscii(process.exeFile);
        if (fileNamePart(exe) != wanted && exe != wanted) continue;
        if (process.id == self) continue;
        result = platform::terminateProcess(process.id, 0);
    }
    return result;
}
