// Controls of the in-memory Windows that native tests run against. Product
// code never includes this; tests reach the simulated machine only here and
// through the ordinary platform functions (RegKey, listFiles, File, ...).
//
// A fresh machine (after reset): Windows XP (5.1, NT), the user an enabled
// administrator through CheckTokenMembership, user SID
// S-1-5-21-1004336348-1177238915-682003330-1000, drive C: of 64 GiB with
// 32 GiB free, the executable C:\Program Files\Quillmoor\Mirefold.exe, the
// temporary folder C:\Temp\ (existing, empty), an empty registry, an empty
// clipboard-free desktop, no message boxes, no mutexes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/service.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "platform/ui_controls.h"

namespace sim {

void reset();

// ---- Operating system ------------------------------------------------------

void setOsVersion(const platform::OsVersion& version);
// nullopt: CheckTokenMembership is not exported; otherwise the answer it gives
// (false also stands for a failing call).
void setCheckTokenMembership(std::optional<bool> answer);
// The groups the token walk sees; nullopt makes opening the token fail.
void setTokenGroups(std::optional<std::vector<platform::TokenGroup>> groups);
void setUserSid(std::optional<platform::Sid> sid);
// Makes a mutex of that name exist already (a copy runs).
void addExistingMutex(const std::string& name);
// Makes creating any mutex fail with that error code (0: creation works).
void setMutexCreationError(uint32_t error);
std::vector<std::string> createdMutexes();
// Also creates the executable file (and its folders) when its drive exists.
void setExecutablePath(const std::string& path);
void setCommandLine(const std::vector<std::string>& arguments);
// The system clock of tickCount: it moves only when the test moves it, and
// by the given step at every File::write (0: writes take no time).
void advanceClock(uint32_t milliseconds);
void setClockStepPerFileWrite(uint32_t milliseconds);
std::vector<std::string> consoleLines();
void setParentConsole(bool present);

// ---- Files and drives ------------------------------------------------------

void addDrive(char letter, int64_t capacity, int64_t freeSpace);
void setWriteProtected(char letter, bool writeProtected);
// Creates the file (and missing folders) with the content and attributes.
void writeFile(const std::string& path, const std::string& content,
               uint32_t attributes = 0x20 /* archive */);
std::optional<std::string> fileContent(const std::string& path);
void makeDirectory(const std::string& path, uint32_t attributes = 0x10);
// A second name (hard link) for the existing file (missing folders are
// made): both names share one
// content; deleting one name leaves the other.
void addHardLink(const std::string& existingPath, const std::string& newPath);
// A folder junction at linkPath that points to targetPath.
void addJunction(const std::string& linkPath, const std::string& targetPath);
// Another process holds the file open without sharing: opening it fails with
// a sharing violation, deleting and renaming it too.
void setFileLocked(const std::string& path, bool locked);
// Every File::flush or File::close that follows writes reports the file's
// full content (each pass of an overwrite method ends with a flush).
void setWriteObserver(std::function<void(const std::string& path, const std::string& content)> observer);
// The path tempFolderPath gives; "" makes the lookup fail.
void setTempFolder(const std::string& pathWithBackslash);
// Every path that exists, files and folders, sorted; for "what is left" checks.
// Drive roots are not listed, folders have no trailing backslash and a
// junction is listed without its target's content.
std::vector<std::string> allPaths();

// A drive's volume label (empty at first).
void setVolumeLabel(char letter, const std::string& label);
// A drive without a medium: its label and space cannot be read and every
// file access fails with "the device is not ready".
void setNoMedium(char letter, bool noMedium);
// Files on the drive keep their length but no content (they read as zeros),
// so a test can fill gigabytes without holding them in memory.
void setDiscardContent(char letter, bool discard);
// The folder relative paths are resolved against (C:\ at first).
void setCurrentFolder(const std::string& pathWithBackslash);

// ---- Shell -----------------------------------------------------------------

void setShell32Loadable(bool loadable);
void setRecycleBinFunctionPresent(bool present);
int recycleBinEmptyCount();
void setClipboardText(const std::string& text);
std::optional<std::string> clipboardText();  // nullopt when empty
void setClipboardHeldByOther(bool held);

struct ShellExecution {
    std::string verb, file, parameters, folder;
    int showCommand = 0;
};
std::vector<ShellExecution> shellExecutions();

// ---- User interface --------------------------------------------------------

struct MessageBoxShown {
    std::string text, caption;
    unsigned flags = 0;
};
std::vector<MessageBoxShown> messageBoxes();
void clearMessageBoxes();
// Answers for the next boxes, in order; a box with no queued answer gets
// IdOk (IdNo for yes/no boxes).
void queueMessageBoxAnswer(int answer);

// Runs the action inside the nth processMessages call from now (1 = the next
// one), as if the user's input arrived just then.
void atProcessMessages(int nth, std::function<void()> action);
int processMessagesCount();

// A modal window shown while the handler is set is given to it (it presses
// the window's buttons); without one the window closes at once.
void setModalHandler(std::function<void(platform::ui::Window&)> handler);

std::vector<platform::ui::TrayIconData> trayIcons();
bool toolWindowStyleSet();
// The window that was last made visible and foreground, nullptr when none.
platform::ui::Handle foregroundWindow();
bool isWindowVisible(platform::ui::Handle window);
// The index the user picks from the next pop-up menu (-1: none); the point
// where the last one was shown.
void setPopupChoice(int index);
std::optional<platform::ui::Point> lastPopupPoint();
void setCursorPosition(platform::ui::Point point);
struct RunningTimer {
    platform::ui::Handle window;
    int id;
    uint32_t interval;
};
std::vector<RunningTimer> runningTimers();
// The captions of the last pop-up menu shown, and the control that last got
// the keyboard focus (nullptr when none).
std::vector<std::string> lastPopupCaptions();
platform::ui::Handle focusedControl();
// The window's default push buttons (the one Enter presses), in no order.
std::vector<platform::ui::Handle> defaultButtons(platform::ui::Handle window);
// The file-open dialogs shown so far, and the answers of the next ones, in
// order: the chosen files, or nullopt for Cancel. A dialog with no queued
// answer is cancelled.
std::vector<platform::ui::OpenDialogOptions> openDialogsShown();
void queueOpenDialogAnswer(std::optional<std::vector<std::string>> files);

// ---- Hot keys and other programs' windows ----------------------------------

struct RegisteredHotKey {
    platform::ui::Handle window = nullptr;
    int id = 0;
    uint32_t modifiers = 0;
    uint32_t virtualKey = 0;
};
std::vector<RegisteredHotKey> registeredHotKeys();
// The atom of a global atom name that exists now, nullopt when none does.
std::optional<uint16_t> findGlobalAtom(const std::string& name);
// A top-level window of another program; enumerated in the order added.
platform::ui::Handle addTopLevelWindow(const std::string& className, const std::string& title, bool visible);
bool topLevelWindowVisible(platform::ui::Handle window);
// The show commands the window was given, in order.
std::vector<int> showCommands(platform::ui::Handle window);

// ---- Session end -----------------------------------------------------------

int shutdownPrivilegeEnables();
// The flags of every ExitWindowsEx request, in order.
std::vector<uint32_t> exitWindowsRequests();
int shutdownDialogRequests();
// Makes the shell's shut-down dialog call fail with that error code (an
// HRESULT such as 0x80004001, not implemented); nullopt lets it succeed.
void setShutdownDialogError(std::optional<uint32_t> code);

// ---- Environment, clock, services and programs -----------------------------
// A fresh machine has AppData "C:\Documents and Settings\Owner\Application
// Data", ProgramFiles "C:\Program Files", USERPROFILE "C:\Documents and
// Settings\Owner", the Windows folder C:\WINDOWS, the user Owner, a service
// control manager without services and no programs. platform::sleepMilliseconds
// moves the clock of tickCount on.

// nullopt: the variable is not defined (or the call fails).
void setEnvironmentVariable(const std::string& name, std::optional<std::string> value);
void setWindowsFolder(std::optional<std::string> folder);
void setUserName(std::optional<std::string> name);

// A program at that path (its file is created too): starting it, by
// runProgramAndWait or as a service's program, calls main with the arguments
// while executablePath() is that path; its result is the exit code.
using Program = std::function<int(const std::vector<std::string>& arguments)>;
void installProgram(const std::string& path, Program main);
// The command lines given to runProgramAndWait, in order.
std::vector<std::string> programsRun();

// false: opening the service control manager is refused (access denied).
void setServiceManagerAvailable(bool available);
struct ServiceInfo {
    platform::service::Definition definition;
    uint32_t state = 0;
    std::vector<uint32_t> reportedStates;  // the service's status reports, in order
    int starts = 0;                        // successful StartService calls
};
std::optional<ServiceInfo> serviceInfo(const std::string& name);
// Registers a service as an installation would.
void addService(const platform::service::Definition& definition);
// The states the next interrogations report, before the real one again.
void queueInterrogateStates(const std::string& name, const std::vector<uint32_t>& states);
// The calls made to the service control manager, one text each, in order:
// "OpenSCManager", "OpenService <name>", "CreateService <name>",
// "DeleteService <name>", "StartService <name>", "ControlService <name> <code>".
std::vector<std::string> serviceCalls();

}  // namespace sim
