// Controls of the simulated machine's browser-facing parts: the URL cache,
// the URL history object, running processes, the special folders and the
// environment. Like sim.h, for tests only.
//
// A fresh machine has an empty URL cache and history, one running process
// (the program itself, "Mirefold.exe", id 1000), the Temporary Internet
// Files and History folders under
// C:\Documents and Settings\User\Local Settings (named, not created); the
// environment is the one of sim.h (AppData C:\Documents and
// Settings\Owner\Application Data, ProgramFiles C:\Program Files).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/inet.h"
#include "platform/process.h"

namespace sim {

// ---- URL cache and history ---------------------------------------------------

// Adds an entry at the end of the cache's order; its local file is the test's
// to create.
void addUrlCacheEntry(const platform::UrlCacheEntry& entry);
std::vector<platform::UrlCacheEntry> urlCacheEntries();
// A locked entry (in use) cannot be deleted.
void setUrlCacheEntryLocked(const std::string& sourceUrl, bool locked);
// On: deleting an entry leaves its local file behind, as Wine does with a
// file that changed after it was committed. Off (Windows): the file goes too.
void setUrlCacheDeletionKeepsFiles(bool keeps);

void addUrlHistoryEntry(const std::string& url);
std::vector<std::string> urlHistoryEntries();
// false: the history object cannot be created (class not registered).
void setUrlHistoryAvailable(bool available);
// The result ClearHistory gives; a failing result clears nothing
// (Wine answers E_NOTIMPL, 0x80004001).
void setClearHistoryResult(long result);
int clearHistoryCalls();

// ---- Processes ---------------------------------------------------------------

// Starts a process with that snapshot name and returns its id.
uint32_t addProcess(const std::string& exeFile);
std::vector<platform::ProcessEntry> runningProcesses();
// A protected process cannot be opened for termination.
void setProcessProtected(uint32_t id, bool isProtected);
// false: no snapshot can be taken.
void setProcessSnapshotAvailable(bool available);

// ---- Folders and environment -------------------------------------------------

// nullopt makes the lookup fail.
void setSpecialFolder(int csidl, std::optional<std::string> path);
// setEnvironmentVariable: see sim.h.

}  // namespace sim

namespace sim::detail {

struct SimUrlCacheEntry {
    platform::UrlCacheEntry entry;
    bool locked = false;
};

struct SimProcess {
    platform::ProcessEntry entry;
    bool isProtected = false;
};

// The browser-facing state of the machine, fresh as described above.
struct BrowserMachine {
    std::vector<SimUrlCacheEntry> urlCache;
    bool deletionKeepsFiles = false;
    std::vector<std::string> urlHistory;
    bool urlHistoryAvailable = true;
    long clearHistoryResult = 0;
    int clearHistoryCalls = 0;

    std::vector<SimProcess> processes{{{1000, "Mirefold.exe"}, false}};
    uint32_t nextProcessId = 2000;
    bool snapshotAvailable = true;

    std::map<int, std::optional<std::string>> specialFolders{
        {0x20, "C:\\Documents and Settings\\User\\Local Settings\\Temporary Internet Files"},
        {0x22, "C:\\Documents and Settings\\User\\Local Settings\\History"}};
};

}  // namespace sim::detail
