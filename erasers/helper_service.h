// The main program's side of the helper service DustvaneService: starting
// and stopping it through the service control manager, and installing it
// (DustkeelService.exe beside the program, " /INSTALL /SILENT") when it is
// not registered yet.
#pragma once

#include <cstdint>
#include <string>

inline constexpr char HelperServiceName[] = "DustvaneService";
inline constexpr char HelperProgramName[] = "DustkeelService.exe";

// How long the program waits for the install command to end, and for a
// started service to leave its pending states.
inline constexpr uint32_t HelperInstallTimeoutMs = 30000;
inline constexpr uint32_t HelperStartTimeoutMs = 10000;

// Starts the service and waits, bounded, until it is no longer pending;
// installs it first when it is not registered. Reports nothing.
void StartHelperService();
// Sends the stop control and does not wait. Reports nothing.
void StopHelperService();

// The install command: the quoted path of DustkeelService.exe in the
// program's folder, then " /INSTALL /SILENT".
std::string HelperInstallCommand();
