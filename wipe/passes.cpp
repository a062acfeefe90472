// Pass tables of the wipe methods, the pass writer and the pass frame.
#include "wipe/passes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <utility>

#include "platform/files.h"
#include "platform/system.h"
#include "platform/ui.h"
#include "wipe/erasable_path.h"

namespace wipe {
namespace {

constexpr PassData fixed(uint8_t value) { return {PassKind::Fixed, {value, value, value}}; }
constexpr PassData pattern(uint8_t p0, uint8_t p1, uint8_t p2) { return {PassKind::Pattern, {p0, p1, p2}}; }
constexpr PassData RandomPass{PassKind::Random, {0, 0, 0}};

constexpr std::array<PassData, 3> DoDPasses{fixed(0x55), fixed(0xAA), RandomPass};

constexpr std::array<PassData, 7> NSAPasses{fixed(0x00), fixed(0xFF), fixed(0x00), fixed(0xFF),
                                            fixed(0x00), fixed(0xFF), RandomPass};

// Peter Gutmann's 35 passes in the order of his table (not shuffled).
constexpr std::array<PassData, 35> GutmannPasses{
    RandomPass, RandomPass, RandomPass, RandomPass,
    fixed(0x55), fixed(0xAA),
    pattern(0x92, 0x49, 0x24), pattern(0x49, 0x24, 0x92), pattern(0x24, 0x92, 0x49),
    fixed(0x00), fixed(0x11), fixed(0x22), fixed(0x33), fixed(0x44), fixed(0x55), fixed(0x66), fixed(0x77),
    fixed(0x88), fixed(0x99), fixed(0xAA), fixed(0xBB), fixed(0xCC), fixed(0xDD), fixed(0xEE), fixed(0xFF),
    pattern(0x92, 0x49, 0x24), pattern(0x49, 0x24, 0x92), pattern(0x24, 0x92, 0x49),
    pattern(0x6D, 0xB6, 0xDB), pattern(0xB6, 0xDB, 0x6D), pattern(0xDB, 0x6D, 0xB6),
    RandomPass, RandomPass, RandomPass, RandomPass,
};

// Fills count bytes with the pattern from its first byte on, doubling the
// filled part with each copy.
void fillPattern(const uint8_t (&bytes)[3], uint8_t* out, size_t count) {
    size_t filled = std::min<size_t>(count, 3);
    std::memcpy(out, bytes, filled);
    while (filled < count) {
        size_t copy = std::min(filled - filled % 3, count - filled);
        std::memcpy(out + filled, out, copy);
        filled += copy;
    }
}

constexpr std::align_val_t BufferAlignment{4096};

// How long a pass may write before pending window messages are processed.
constexpr uint32_t MessageIntervalMs = 250;

bool stopSeen(const bool& stopFlag) {
    platform::ui::processMessages();
    return stopFlag;
}

}  // namespace

WipeMethodKind WipeMethodKindOf(const std::string& method) {
    if (method == "DoD") return WipeMethodKind::DoD;
    if (method == "NSA") return WipeMethodKind::NSA;
    if (method == "Gutmann") return WipeMethodKind::Gutmann;
    return WipeMethodKind::Random;
}

std::span<const PassData> MethodPassTable(WipeMethodKind kind) {
    switch (kind) {
        case WipeMethodKind::DoD: return DoDPasses;
        case WipeMethodKind::NSA: return NSAPasses;
        case WipeMethodKind::Gutmann: return GutmannPasses;
        case WipeMethodKind::Random: break;
    }
    return {};
}

PassSequence::PassSequence(WipeMethodKind kind, int32_t randomPasses)
    : kind_(kind), randomPasses_(randomPasses) {}

int PassSequence::count() const {
    if (kind_ == WipeMethodKind::Random) return std::max<int32_t>(randomPasses_, 0);
    return static_cast<int>(MethodPassTable(kind_).size());
}

const PassData& PassSequence::operator[](int index) const {
    if (kind_ == WipeMethodKind::Random) return RandomPass;
    return MethodPassTable(kind_)[static_cast<size_t>(index)];
}

void FillPassData(const PassData& pass, int64_t offset, uint8_t* out, size_t count,
                  WipeRandomGenerator& random) {
    switch (pass.kind) {
        case PassKind::Fixed:
            std::memset(out, pass.bytes[0], count);
            break;
        case PassKind::Random:
            random.fill(out, count);
            break;
        case PassKind::Pattern: {
            const size_t phase = static_cast<size_t>(offset % 3);
            const uint8_t rotated[3] = {pass.bytes[phase], pass.bytes[(phase + 1) % 3],
                                        pass.bytes[(phase + 2) % 3]};
            fillPattern(rotated, out, count);
            break;
        }
    }
}

void PassWriter::AlignedFree::operator()(uint8_t* p) const { ::operator delete[](p, BufferAlignment); }

PassWriter::PassWriter() = default;
PassWriter::~PassWriter() = default;

uint8_t* PassWriter::reserve(size_t bytes) {
    if (bytes > capacity_) {
        buffer_.reset(static_cast<uint8_t*>(::operator new[](bytes, BufferAlignment)));
        capacity_ = bytes;
    }
    return buffer_.get();
}

void PassWriter::write(const std::string& path, const PassData& pass) {
    platform::File file = platform::File::openReadWrite(path);
    write(file, pass);
    file.close();
}

void PassWriter::write(platform::File& file, const PassData& pass) { write(file, pass, file.size()); }

void PassWriter::write(platform::File& file, const PassData& pass, int64_t length) {
    file.seek(0);
    const size_t chunk = static_cast<size_t>(std::min<int64_t>(length, PassChunkSize));
    // A pattern pass keeps two bytes more, so that every chunk can start at
    // the pattern's phase of its offset without refilling.
    uint8_t* buffer = reserve(std::max<size_t>(chunk + 2, 64));
    if (pass.kind == PassKind::Fixed) FillPassData(pass, 0, buffer, chunk, WipeRandom);
    if (pass.kind == PassKind::Pattern) FillPassData(pass, 0, buffer, chunk + 2, WipeRandom);

    uint32_t lastMessages = platform::tickCount();
    for (int64_t offset = 0; offset < length;) {
        const size_t count = static_cast<size_t>(std::min<int64_t>(length - offset, PassChunkSize));
        const uint8_t* data = buffer;
        if (pass.kind == PassKind::Random) FillPassData(pass, offset, buffer, count, WipeRandom);
        if (pass.kind == PassKind::Pattern) data = buffer + offset % 3;
        file.write(data, count);
        offset += static_cast<int64_t>(count);
        if (platform::tickCount() - lastMessages >= MessageIntervalMs) {
            platform::ui::processMessages();
            lastMessages = platform::tickCount();
        }
    }
    file.flush();
}

PassRunResult RunWipePasses(const std::string& path, const PassSequence& passes, const bool& stopFlag,
                            const PassCallback& beforePass, platform::File* truncatedFile) {
    if (stopSeen(stopFlag)) return PassRunResult::Skipped;
    // One look at the attributes answers "is a file there" and "is it a link".
    const auto attributes = platform::fileAttributes(path);
    if (!attributes || (*attributes & platform::attr::Directory)) return PassRunResult::Skipped;
    // Writing would go through the link to its target: remove the link only.
    if (RemoveIfLink(path, *attributes)) return PassRunResult::Skipped;
    // Read-only, hidden and system are cleared; an archive bit alone is left,
    // which spares a call per file (Wine cannot clear it anyway).
    constexpr uint32_t Cleared = platform::attr::ReadOnly | platform::attr::Hidden | platform::attr::System;
    if (*attributes & Cleared) platform::setFileAttributes(path, platform::attr::Normal);

    platform::File file = platform::File::openForShredding(path);
    if (file.linkCount() > 1) {
        // The data also belongs to the file's other names, which may lie
        // anywhere on the volume: only this name goes.
        file.close();
        platform::deleteFile(path);
        return PassRunResult::OtherNamesKept;
    }
    const int total = passes.count();
    if (passes.kind() == WipeMethodKind::Random && stopSeen(stopFlag)) return PassRunResult::Stopped;
    PassWriter writer;
    const int64_t length = file.size();
    for (int index = 0; index < total; ++index) {
        if (index > 0 && stopSeen(stopFlag)) return PassRunResult::Stopped;
        if (beforePass) beforePass(index + 1, total);
        writer.write(file, passes[index], length);
    }
    file.setLength(0);
    if (truncatedFile) *truncatedFile = std::move(file);
    else file.close();
    return PassRunResult::Completed;
}

}  // namespace wipe
