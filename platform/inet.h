// Internet Explorer's stores: the WinINet URL cache (entries of pages,
// images and cookies with their local files) and the URL history object.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The entry-type flag of a cookie (COOKIE_CACHE_ENTRY).
inline constexpr uint32_t CookieCacheEntry = 0x00100000;

// The fields of a cache entry record that the program uses.
struct UrlCacheEntry {
    std::string sourceUrl;   // the entry's key, also for its deletion
    std::string localFile;   // full path of the cached copy; may be empty
    uint32_t type = 0;       // CacheEntryType flags
    int64_t size = 0;        // high half * 2^32 + low half
};

// One walk over the whole URL cache (no search pattern), in the cache's own
// order. Each step asks for the entry's record size first, then for the
// record in a buffer of that size (FindFirst/FindNextUrlCacheEntry).
class UrlCacheWalk {
public:
    UrlCacheWalk();
    ~UrlCacheWalk();
    UrlCacheWalk(const UrlCacheWalk&) = delete;
    UrlCacheWalk& operator=(const UrlCacheWalk&) = delete;

    enum class Step {
        Entry,       // `entry` holds the next record
        Unreadable,  // the size was learnt but the record could not be read;
                     // the walk goes on with the entry after it
        End,         // the walk is over; endCode() tells why
    };
    // The first call asks for the first entry, every later one for the next.
    Step next(UrlCacheEntry& entry);
    // The error that ended the walk: ERROR_NO_MORE_ITEMS (259) at the normal
    // end; any other code than ERROR_INSUFFICIENT_BUFFER (122) also ends it.
    uint32_t endCode() const { return endCode_; }

private:
    void* handle_ = nullptr;
    bool started_ = false;
    uint32_t endCode_ = 0;
};

// DeleteUrlCacheEntry by the entry's source URL name: the system removes the
// entry and, as a rule, its local file. false when the entry stays.
bool deleteUrlCacheEntry(const std::string& sourceUrl);

// Creates the URL history object (CLSID_CUrlHistory), asks it for
// IUrlHistoryStg2, calls ClearHistory (its result is returned, S_OK = 0) and
// releases it. Throws platform::Error when the object cannot be created or
// the interface obtained. COM is initialised on the calling (user-interface)
// thread first.
long clearUrlHistory();

}  // namespace platform
