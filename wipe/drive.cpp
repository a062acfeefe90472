// The drive write test of the file shredder and the drive washer: can a file
// be created and deleted in the drive's root folder?
#include <optional>
#include <string>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/system.h"
#include "wipe/shred.h"

namespace {

// Keeps the system from asking for a disk while the test runs; restores the
// caller's error mode on every way out.
class QuietErrorMode {
public:
    QuietErrorMode() : previous_(platform::setErrorMode(platform::SemFailCriticalErrors)) {}
    ~QuietErrorMode() { platform::setErrorMode(previous_); }
    QuietErrorMode(const QuietErrorMode&) = delete;
    QuietErrorMode& operator=(const QuietErrorMode&) = delete;

private:
    uint32_t previous_;
};

}  // namespace

bool IsDriveReadOnly(char letter) {
    QuietErrorMode quiet;
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') throw platform::Error("Invalid drive specification");

    // A stale code from before must not pass for the answer of this request.
    platform::setLastError(platform::win_error::Success);
    const std::optional<std::string> created = platform::createTempFile(std::string(1, letter) + ":\\", "RWRO");
    if (platform::lastError() == platform::win_error::WriteProtect) {
        if (created) platform::deleteFile(*created);
        return true;
    }
    return !created || !platform::deleteFile(*created);
}
