// The Windows kind that the erasers and the shutdown code branch on.
#pragma once

#include <string>

// "NewWinNT" (5.x), "Win9x" (4.10, 4.90), "OldWinNt" (4.0) or "".
std::string GetWindowsKind();
