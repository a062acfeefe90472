// The Windows kind that the erasers and the shutdown code branch on, taken
// from the major and minor version numbers alone (the platform id is not
// looked at, so a 4.0 system of either family answers "OldWinNt").
#include "erasers/windows_kind.h"

#include "platform/system.h"

std::string GetWindowsKind() {
    const platform::OsVersion version = platform::osVersion();
    if (version.major == 5) return "NewWinNT";
    if (version.major == 4 && (version.minor == 10 || version.minor == 90)) return "Win9x";
    if (version.major == 4 && version.minor == 0) return "OldWinNt";
    return "";
}
