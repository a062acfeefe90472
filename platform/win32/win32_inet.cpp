// Internet Explorer's stores on real Windows: the WinINet URL cache walk and
// deletion, and ClearHistory of the URL history object.
#include <windows.h>
#include <wininet.h>
#include <shlguid.h>
#include <urlhist.h>

#include <algorithm>
#include <vector>

#include "platform/error.h"
#include "platform/inet.h"
#include "platform/win32/win32_strings.h"

namespace platform {
namespace {

using win32::narrow;

// A record buffer of the size the system asked for, aligned for the record's
// pointer fields.
class RecordBuffer {
public:
    explicit RecordBuffer(DWORD size)
        : words_((std::max<DWORD>(size, sizeof(INTERNET_CACHE_ENTRY_INFOW)) + 7) / 8) {}
    INTERNET_CACHE_ENTRY_INFOW* record() { return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(words_.data()); }
    DWORD size() const { return static_cast<DWORD>(words_.size() * 8); }

private:
    std::vector<unsigned long long> words_;
};

UrlCacheEntry entryOf(const INTERNET_CACHE_ENTRY_INFOW& record) {
    UrlCacheEntry entry;
    entry.sourceUrl = narrow(record.lpszSourceUrlName);
    entry.localFile = narrow(record.lpszLocalFileName);
    entry.type = record.CacheEntryType;
    entry.size = (static_cast<int64_t>(record.dwSizeHigh) << 32) + record.dwSizeLow;
    return entry;
}

}  // namespace

UrlCacheWalk::UrlCacheWalk() = default;

UrlCacheWalk::~UrlCacheWalk() {
    if (handle_) FindCloseUrlCache(handle_);
}

UrlCacheWalk::Step UrlCacheWalk::next(UrlCacheEntry& entry) {
    if (endCode_ != 0) return Step::End;
    if (!started_) {
        started_ = true;
        DWORD size = 0;
        // The size request; should it give a handle after all, that handle
        // is not the one the walk goes on with.
        if (HANDLE probe = FindFirstUrlCacheEntryW(nullptr, nullptr, &size)) FindCloseUrlCache(probe);
        RecordBuffer buffer(size);
        DWORD bufferSize = buffer.size();
        handle_ = FindFirstUrlCacheEntryW(nullptr, buffer.record(), &bufferSize);
        if (!handle_) {
            endCode_ = GetLastError();
            if (endCode_ == 0) endCode_ = ERROR_NO_MORE_ITEMS;
            return Step::End;
        }
        entry = entryOf(*buffer.record());
        return Step::Entry;
    }
    DWORD size = 0;
    if (FindNextUrlCacheEntryW(handle_, nullptr, &size)) return Step::Unreadable;
    const DWORD error = GetLastError();
    if (error != ERROR_INSUFFICIENT_BUFFER) {
        endCode_ = error == 0 ? ERROR_NO_MORE_ITEMS : error;
        return Step::End;
    }
    RecordBuffer buffer(size);
    DWORD bufferSize = buffer.size();
    if (!FindNextUrlCacheEntryW(handle_, buffer.record(), &bufferSize)) return Step::Unreadable;
    entry = entryOf(*buffer.record());
    return Step::Entry;
}

bool deleteUrlCacheEntry(const std::string& sourceUrl) {
    return DeleteUrlCacheEntryW(win32::widen(sourceUrl).c_str()) != FALSE;
}

long clearUrlHistory() {
    // Once per thread; a second call only answers S_FALSE.
    CoInitialize(nullptr);
    IUrlHistoryStg2* history = nullptr;
    const HRESULT created = CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg2,
                                             reinterpret_cast<void**>(&history));
    if (FAILED(created) || !history)
        throw Error(systemErrorMessage(static_cast<uint32_t>(created)), static_cast<uint32_t>(created));
    const HRESULT cleared = history->ClearHistory();
    history->Release();
    return cleared;
}

}  // namespace platform
