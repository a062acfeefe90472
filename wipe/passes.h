// The overwrite passes of the wipe methods as data, the writer of one pass
// and the frame that runs a method's passes over a file. The erase run's
// routines (shred.h) and the file shredder window share them; each caller
// brings its own stop flag and, if it shows progress, a per-pass callback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/files.h"
#include "wipe/wipe_random.h"

namespace wipe {

enum class PassKind : uint8_t {
    Fixed,    // bytes[0] at every offset
    Random,   // the next byte of WipeRandom at every offset, in offset order
    Pattern,  // bytes[0], bytes[1], bytes[2] repeated from offset 0
};

struct PassData {
    PassKind kind = PassKind::Fixed;
    uint8_t bytes[3] = {0, 0, 0};
};

enum class WipeMethodKind { DoD, NSA, Gutmann, Random };

// "DoD", "NSA", "Gutmann" by exact, case-sensitive comparison; every other
// text is the Random method.
WipeMethodKind WipeMethodKindOf(const std::string& method);

// The fixed pass tables: DoD 3, NSA 7, Gutmann 35 passes.
std::span<const PassData> MethodPassTable(WipeMethodKind kind);

// The passes one method runs over one file: the method's table, or for the
// Random method `randomPasses` random passes (none when 0 or less).
class PassSequence {
public:
    PassSequence(WipeMethodKind kind, int32_t randomPasses);
    PassSequence(const std::string& method, int32_t randomPasses)
        : PassSequence(WipeMethodKindOf(method), randomPasses) {}

    WipeMethodKind kind() const { return kind_; }
    int count() const;
    const PassData& operator[](int index) const;  // 0-based

private:
    WipeMethodKind kind_;
    int32_t randomPasses_;
};

// Size of the writes of a pass. A multiple of the sector and page size.
inline constexpr size_t PassChunkSize = 1 << 20;

// Writes the bytes a pass puts at file offsets [offset, offset + count) into
// out. Random passes draw `count` bytes from `random`, so consecutive calls
// must cover consecutive offsets.
void FillPassData(const PassData& pass, int64_t offset, uint8_t* out, size_t count,
                  WipeRandomGenerator& random);

// Writes whole passes over files through one aligned buffer of at most
// PassChunkSize bytes (smaller for small files), which it keeps between
// passes.
class PassWriter {
public:
    PassWriter();
    ~PassWriter();
    PassWriter(const PassWriter&) = delete;
    PassWriter& operator=(const PassWriter&) = delete;

    // Writes the pass's data from offset 0 over exactly the file's current
    // length and flushes it to the medium. During a long pass it processes
    // pending window messages every few hundred milliseconds, so the window
    // stays responsive (a stop is looked at between passes, not here).
    // Throws platform::Error when a write fails; the length never changes.
    void write(platform::File& file, const PassData& pass);
    // The same when the caller knows the file's length.
    void write(platform::File& file, const PassData& pass, int64_t length);
    // The same over a file it opens (full sharing) and closes again; also
    // throws when the file cannot be opened.
    void write(const std::string& path, const PassData& pass);

private:
    uint8_t* reserve(size_t bytes);
    struct AlignedFree {
        void operator()(uint8_t* p) const;
    };
    std::unique_ptr<uint8_t, AlignedFree> buffer_;
    size_t capacity_ = 0;
};

enum class PassRunResult {
    Skipped,         // stop set, no file, or a link (removed itself) at the start
    Stopped,         // a stop was seen before a pass; the file keeps what was written
    OtherNamesKept,  // the file has further names (hard links): only this name
                     // was deleted, its data left unwritten for the other names
    Completed,       // every pass ran and the file was truncated to length 0;
                     // the caller goes on to the rename and deletion
};

// Called before each pass, after its stop check, with the 1-based pass
// number and the number of passes.
using PassCallback = std::function<void(int pass, int total)>;

// The common frame of the method routines, up to the rename: processes
// messages; returns Skipped when stopFlag is set or no file is at the path;
// sets the file's attributes to normal; opens the file once and runs the
// passes over it, processing messages and checking stopFlag between two
// passes (and, for the Random method, also before the first one, even when it
// has no passes); after the last pass truncates it to length 0. A path that
// is a reparse point (a file symbolic link) is never written through: the
// link itself is deleted and the result is Skipped. A file with more than one
// name is never written either (see OtherNamesKept). Errors of opening or
// writing propagate. With truncatedFile, a Completed run hands the still open
// file over (opened with File::openForShredding) instead of closing it, so
// that the finish renames and deletes it through the same handle.
PassRunResult RunWipePasses(const std::string& path, const PassSequence& passes, const bool& stopFlag,
                            const PassCallback& beforePass = {}, platform::File* truncatedFile = nullptr);

}  // namespace wipe
