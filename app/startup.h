// Start-up of Mirefold: the administrator check, the single-instance mutex,
// the application title, the main window and its message loop, and the
// unattended "/auto" start that erases once and reports on the console.
#pragma once

#include <string>
#include <vector>

inline constexpr char kApplicationTitle[] = "Quillmoor";
inline constexpr char kSingleInstanceMutexName[] = "ZOZ_Quillmoor";
inline constexpr char kNotAdministratorText[] = "Please log in as an administrator to run Quillmoor.";
inline constexpr char kNotAdministratorCaption[] = "Infomation";
inline constexpr char kAlreadyRunningText[] = "Quillmoor already starts!";
inline constexpr char kAlreadyRunningCaption[] = "Information";

// Exit code of a start refused by the administrator or single-instance check.
inline constexpr int kExitStartRefused = 2;

// True when the current user may run the program: always on the 9x family;
// on NT through CheckTokenMembership (version 5 and later, when exported),
// otherwise by walking the token's groups for an enabled, not deny-only,
// Administrators entry. Any failure of the check answers false.
bool IsAdministrator();

// True when the first argument is "/auto" (any letter case).
bool IsUnattendedStart(const std::vector<std::string>& args);

// The whole life of the program for the given arguments (those after the
// program name); returns the process exit code. Windowed: 0 when the main
// window was closed. Unattended: see RunUnattendedErase.
int RunMirefold(const std::vector<std::string>& args);
