// The current user's SID, stored as text in HKLM\Software\Quillmoor value
// "SID" for the helper service, which finds the user's hive by it.
#pragma once

#include <string>

#include "platform/system.h"

inline constexpr char kSidKeyPath[] = "\\Software\\Quillmoor";
inline constexpr char kSidValueName[] = "SID";

// The SID's text form: "S-1-", the identifier authority (decimal of its last
// four bytes, or "0x" and all six bytes in lowercase hex when either of the
// first two is non-zero), then "-" and each sub-authority in decimal.
std::string SidText(const platform::Sid& sid);

// Writes the process user's SID text to the registry. Writes nothing when the
// token or its user cannot be read; a refused registry write is not reported.
void StoreUserSid();
