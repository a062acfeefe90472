// The drive tests of the file shredder and the drive washer: can a file be
// created and deleted in the drive's root folder, is a medium in the drive?
#include <optional>
#include <string>

#include "platform/drives.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/system.h"
#include "wipe/drive.h"
#include "wipe/shred.h"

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

bool IsDriveReady(char letter) {
    QuietErrorMode quiet;
    return platform::diskSpace(std::string(1, letter) + ":\\").has_value();
}
