// DustkeelService: the helper service DustvaneService. Run by the service
// control manager it deletes the AutoComplete form data that Windows keeps
// in the Protected Storage area of the hive of the user whose SID the main
// program stored, then stops by itself. Run with /INSTALL or /UNINSTALL
// (or -INSTALL, any letter case; /SILENT drops the success message) it
// registers or removes the service.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dustkeel {

inline constexpr char ServiceName[] = "DustvaneService";
inline constexpr char DisplayName[] = "Quillmoor Service";
inline constexpr char DescriptionText[] = "Quillmoor Service of quillmoor.example";
inline constexpr char DescriptionKey[] = "\\SYSTEM\\ControlSet001\\Services\\DustvaneService";
inline constexpr char SidKey[] = "\\Software\\Quillmoor";
inline constexpr char SidValue[] = "SID";

// A SID in its text form as Windows writes it for a user: "S-1-", then one
// or more decimal groups separated by "-", at most 16 groups of at most 10
// digits. Anything else is refused before a registry path is built from it.
bool IsWellFormedSid(std::string_view text);

// The Protected Storage form-data key below HKEY_USERS for that SID.
std::string ProtectedStorageDataKey(const std::string& sid);

// After a successful registration: writes the description under
// ControlSet001 when the service's key is there. False when the key opened
// but the write failed.
bool ServiceAfterInstall();

// The service's work: deletes every subkey of the stored user's
// ProtectedStorageDataKey with everything below it; the key itself stays.
// Does nothing without a well-formed stored SID. Swallows every error.
void ServiceExecute();

// The program: the switches, or the service process. The exit code.
int RunDustkeelService(const std::vector<std::string>& arguments);

}  // namespace dustkeel
