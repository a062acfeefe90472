// The state of the simulated Windows machine shared by the sim back end's
// files: registry tree, drives and files, system facts, shell and windows.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/service.h"
#include "platform/shell.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_browsers.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "platform/ui_controls.h"

namespace sim::detail {

// ---- Names -----------------------------------------------------------------

// Upper-cases a UTF-8 name the way Windows compares names (ASCII, Latin-1,
// Latin Extended-A, Greek and Cyrillic letters); other bytes are kept.
std::u32string upcaseName(const std::string& name);
bool equalNoCase(const std::string& a, const std::string& b);

// Orders names as Windows orders registry subkeys and NTFS folder entries:
// by their upper-cased characters.
struct CaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

// Wildcard match of a listing pattern ("*.*", "*.lnk", "A?C") against a name,
// without regard to case.
bool wildcardMatch(const std::string& mask, const std::string& name);

// ---- Registry --------------------------------------------------------------

struct RegValue {
    bool isDword = false;
    std::string text;
    uint32_t dword = 0;
};

struct RegNode {
    std::string name;
    std::vector<std::pair<std::string, RegValue>> values;  // creation order
    std::map<std::string, std::shared_ptr<RegNode>, CaseLess> subkeys;
    bool deleted = false;
};

// ---- Files -----------------------------------------------------------------

// File content kept sparsely in fixed-size chunks: a missing chunk reads as
// zeros and a chunk written with one byte value throughout keeps only that
// byte, so a file set to gigabytes of length costs no memory.
class FileContent {
public:
    static constexpr int64_t ChunkSize = 64 * 1024;

    int64_t length() const { return length_; }
    int links = 1;  // names (hard links) that share this content
    void setLength(int64_t length);
    void write(int64_t position, const char* data, size_t count);
    size_t read(int64_t position, char* data, size_t count) const;
    std::string all() const;

private:
    struct Chunk {
        char fill = 0;       // the byte of every offset while bytes is empty
        std::string bytes;   // ChunkSize bytes once written unevenly
    };
    int64_t length_ = 0;
    std::map<int64_t, Chunk> chunks_;
};

struct FsNode {
    std::string name;
    bool isDirectory = false;
    uint32_t attributes = 0;      // as GetFileAttributes reports them
    std::string junctionTarget;   // a folder junction when not empty
    bool locked = false;          // held by another process without sharing
    char drive = 'C';
    std::shared_ptr<FileContent> content;  // files only
    std::map<std::string, std::shared_ptr<FsNode>, CaseLess> children;  // folders only
    bool isJunction() const { return !junctionTarget.empty(); }
};

struct Drive {
    int64_t capacity = 0;
    int64_t freeSpace = 0;
    bool writeProtected = false;
    std::shared_ptr<FsNode> root;
    std::string volumeLabel;
    bool noMedium = false;        // every access fails with "not ready"
    bool discardContent = false;  // writes count their length, keep no bytes
};

// Where a path leads: the folder that holds its last part (junctions on the
// way followed), the last part's name and the entry there, if any.
struct Lookup {
    uint32_t error = 0;  // 3 when the path's folder cannot be reached
    char drive = 0;      // the drive of the folder that holds the entry
    std::shared_ptr<FsNode> parent;  // null for a drive root
    std::string name;
    std::shared_ptr<FsNode> node;    // null when nothing is there
};

Lookup lookupPath(const std::string& path);
// The folder a folder entry stands for: itself, or a junction's target.
std::shared_ptr<FsNode> followJunction(const std::shared_ptr<FsNode>& node, char* drive = nullptr);
Drive* findDrive(char letter);
// Creates the folders of a path that are missing (for the test controls).
std::shared_ptr<FsNode> makeFolders(const std::string& path, uint32_t attributes);

// Attributes as Windows keeps them for that entry from the ones asked for.
uint32_t normalizedAttributes(const FsNode& node, uint32_t requested);

// Changes the used space of a drive by delta bytes; false (nothing changed)
// when the drive has not that much free space.
bool reserveSpace(char drive, int64_t delta);

// ---- Windows ---------------------------------------------------------------

struct WindowRecord {
    platform::ui::Window* window = nullptr;
    bool visible = false;
    std::string className;
};

struct ControlRecord {
    platform::ui::Handle parent = nullptr;
    platform::ui::ControlKind kind = platform::ui::ControlKind::Label;
    std::string text;
    bool enabled = true;
    bool visible = true;
};

// A top-level window of another program (the boss key's targets).
struct TopWindow {
    platform::ui::Handle handle = nullptr;
    std::string className, title;
    bool visible = false;
    std::vector<int> showCommands;
};

struct GlobalAtom {
    uint16_t atom = 0;
    int references = 0;
};

struct QueuedAction {
    int dueAt = 0;  // the processMessages call number it runs in
    std::function<void()> action;
};

// ---- Services --------------------------------------------------------------

struct ServiceRecord {
    platform::service::Definition definition;
    uint32_t state = platform::service::state::Stopped;
    std::vector<uint32_t> reportedStates;  // by the service's own status reports
    std::deque<uint32_t> interrogateAnswers;
    int starts = 0;
};

// ---- The machine -----------------------------------------------------------

struct State {
    // System
    platform::OsVersion osVersion;
    std::optional<bool> checkTokenMembership = true;
    std::optional<std::vector<platform::TokenGroup>> tokenGroups;
    std::optional<platform::Sid> userSid;
    std::set<std::string> existingMutexes;
    uint32_t mutexCreationError = 0;
    std::vector<std::string> createdMutexes;
    std::string executablePath;
    std::vector<std::string> commandLine;
    uint32_t errorMode = 0;
    uint32_t tickCount = 1000;
    uint32_t ticksPerFileWrite = 0;
    bool parentConsole = false;
    bool consoleAttached = false;
    std::vector<std::string> consoleLines;

    // Registry
    std::map<platform::RegRoot, std::shared_ptr<RegNode>> registryRoots;

    // Files
    std::map<char, Drive> drives;
    std::string tempFolder;
    std::function<void(const std::string&, const std::string&)> writeObserver;
    uint32_t tempFileCounter = 0x1A2B;

    // Shell
    bool shell32Loadable = true;
    bool recycleBinFunctionPresent = true;
    int recycleBinEmptyCount = 0;
    std::optional<std::string> clipboardText;
    bool clipboardHeldByOther = false;
    std::vector<ShellExecution> shellExecutions;

    // URL cache and history, processes, special folders, environment
    BrowserMachine browsers;

    // User interface
    std::string applicationTitle;
    bool toolWindowStyle = false;
    std::vector<MessageBoxShown> messageBoxes;
    std::deque<int> messageBoxAnswers;
    int processMessagesCount = 0;
    std::vector<QueuedAction> queuedActions;
    std::function<void(platform::ui::Window&)> modalHandler;
    std::vector<platform::ui::TrayIconData> trayIcons;
    std::map<platform::ui::Handle, WindowRecord> windows;
    std::map<platform::ui::Handle, ControlRecord> controls;
    platform::ui::Handle focusedControl = nullptr;
    platform::ui::Handle foregroundWindow = nullptr;
    int popupChoice = -1;
    std::optional<platform::ui::Point> lastPopupPoint;
    std::vector<std::string> lastPopupCaptions;
    platform::ui::Point cursorPosition{};
    std::vector<RunningTimer> runningTimers;

    // Hot keys, global atoms and other programs' windows
    std::map<std::string, GlobalAtom, CaseLess> globalAtoms;
    uint16_t nextAtom = 0xC000;
    std::vector<RegisteredHotKey> hotKeys;
    std::vector<TopWindow> topWindows;

    // Session end
    int shutdownPrivilegeEnables = 0;
    std::vector<uint32_t> exitWindowsRequests;
    int shutdownDialogRequests = 0;
    std::optional<uint32_t> shutdownDialogError;
    // Environment, clock, services and programs
    std::map<std::string, std::string, CaseLess> environment = {
        {"AppData", "C:\\Documents and Settings\\Owner\\Application Data"},
        {"ProgramFiles", "C:\\Program Files"},
        {"USERPROFILE", "C:\\Documents and Settings\\Owner"}};
    std::optional<std::string> windowsFolder = "C:\\WINDOWS";
    std::optional<std::string> userName = "Owner";
    bool serviceManagerAvailable = true;
    std::map<std::string, ServiceRecord, CaseLess> services;
    std::string startingService;  // whose program StartService is running
    std::map<std::string, Program, CaseLess> programs;  // by full path
    std::vector<std::string> programsRun;
    std::vector<std::string> serviceCalls;

    std::vector<platform::ui::OpenDialogOptions> openDialogsShown;
    std::deque<std::optional<std::vector<std::string>>> openDialogAnswers;
    std::string currentFolder = "C:\\";
};

State& state();
// Sets up the fresh machine described in sim.h.
void makeFreshMachine(State& machine);

}  // namespace sim::detail
