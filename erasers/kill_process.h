// Ends a browser before its files are erased.
#pragma once

#include <string>

// Ends every running process whose executable name (its file-name part, or
// else the whole name) equals exeName, ASCII letter case ignored; never the
// program's own process. Does not wait for the processes to go. The result
// is that of the last termination tried; false when none matched.
bool KillProcessByName(const std::string& exeName);
