// The simulated URL cache and URL history object. The walk follows the
// cache's order and may delete the entry it just gave (as WinINet allows).
#include <algorithm>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/inet.h"
#include "platform/sim/sim_state.h"
#include "platform/system.h"

using sim::detail::state;

namespace {

constexpr uint32_t NoMoreItems = 259;

auto& cache() { return state().browsers.urlCache; }

auto findEntry(const std::string& sourceUrl) {
    return std::find_if(cache().begin(), cache().end(),
                        [&](const auto& record) { return record.entry.sourceUrl == sourceUrl; });
}

}  // namespace

namespace platform {

// handle_ holds the walk's cursor: the URL and position of the last entry
// it gave.
struct SimCacheCursor {
    std::string lastUrl;
    size_t lastPosition = 0;
};

UrlCacheWalk::UrlCacheWalk() = default;
UrlCacheWalk::~UrlCacheWalk() { delete static_cast<SimCacheCursor*>(handle_); }

UrlCacheWalk::Step UrlCacheWalk::next(UrlCacheEntry& entry) {
    if (endCode_ != 0) return Step::End;
    // The walk remembers the URL of the last entry it gave; the next one is
    // the entry after it, or, when it was deleted, the entry now at its place.
    auto& records = cache();
    size_t position = 0;
    if (started_) {
        const auto* last = static_cast<SimCacheCursor*>(handle_);
        auto found = findEntry(last->lastUrl);
        position = found != records.end() ? static_cast<size_t>(found - records.begin()) + 1 : last->lastPosition;
    }
    started_ = true;
    if (position >= records.size()) {
        endCode_ = NoMoreItems;
        setLastError(NoMoreItems);
        return Step::End;
    }
    entry = records[position].entry;
    if (!handle_) handle_ = new SimCacheCursor;
    *static_cast<SimCacheCursor*>(handle_) = {entry.sourceUrl, position};
    return Step::Entry;
}

bool deleteUrlCacheEntry(const std::string& sourceUrl) {
    auto found = findEntry(sourceUrl);
    if (found == cache().end()) {
        setLastError(win_error::FileNotFound);
        return false;
    }
    if (found->locked) {
        setLastError(win_error::SharingViolation);
        return false;
    }
    const std::string localFile = found->entry.localFile;
    cache().erase(found);
    if (!state().browsers.deletionKeepsFiles && !localFile.empty()) deleteFile(localFile);
    return true;
}

long clearUrlHistory() {
    auto& machine = state().browsers;
    if (!machine.urlHistoryAvailable) throw Error("Class not registered", 0x80040154u);
    ++machine.clearHistoryCalls;
    if (machine.clearHistoryResult >= 0) machine.urlHistory.clear();
    return machine.clearHistoryResult;
}

}  // namespace platform

namespace sim {

void addUrlCacheEntry(const platform::UrlCacheEntry& entry) { cache().push_back({entry, false}); }

std::vector<platform::UrlCacheEntry> urlCacheEntries() {
    std::vector<platform::UrlCacheEntry> entries;
    for (const auto& record : cache()) entries.push_back(record.entry);
    return entries;
}

void setUrlCacheEntryLocked(const std::string& sourceUrl, bool locked) {
    auto found = findEntry(sourceUrl);
    if (found != cache().end()) found->locked = locked;
}

void setUrlCacheDeletionKeepsFiles(bool keeps) { state().browsers.deletionKeepsFiles = keeps; }

void addUrlHistoryEntry(const std::string& url) { state().browsers.urlHistory.push_back(url); }
std::vector<std::string> urlHistoryEntries() { return state().browsers.urlHistory; }
void setUrlHistoryAvailable(bool available) { state().browsers.urlHistoryAvailable = available; }
void setClearHistoryResult(long result) { state().browsers.clearHistoryResult = result; }
int clearHistoryCalls() { return state().browsers.clearHistoryCalls; }

}  // namespace sim
