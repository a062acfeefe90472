// Fill throughput of the pass writer's data into one 1 MiB aligned buffer:
// a fixed byte, the 3-byte patterns and the wipe generator, against memset
// into the same buffer (the in-memory limit).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <new>

#include "wipe/passes.h"
#include "wipe/wipe_random.h"

namespace {

struct AlignedBuffer {
    AlignedBuffer() : data(static_cast<uint8_t*>(::operator new[](size, std::align_val_t{4096}))) {
        std::memset(data, 0, size);  // fault the pages in before timing
    }
    ~AlignedBuffer() { ::operator delete[](data, std::align_val_t{4096}); }
    static constexpr size_t size = wipe::PassChunkSize;
    uint8_t* data;
};

void finish(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(AlignedBuffer::size));
}

void BM_Memset(benchmark::State& state) {
    AlignedBuffer buffer;
    for (auto _ : state) {
        std::memset(buffer.data, 0x55, buffer.size);
        benchmark::DoNotOptimize(buffer.data);
        benchmark::ClobberMemory();
    }
    finish(state);
}

// gutmannPass: the 0-based Gutmann pass, so that the table the shredder
// uses supplies the data.
void BM_FillPass(benchmark::State& state, int gutmannPass) {
    AlignedBuffer buffer;
    const wipe::PassData pass = wipe::PassSequence("Gutmann", 0)[gutmannPass];
    WipeRandomGenerator random;
    int64_t offset = 0;
    for (auto _ : state) {
        wipe::FillPassData(pass, offset, buffer.data, buffer.size, random);
        offset += static_cast<int64_t>(buffer.size);
        benchmark::DoNotOptimize(buffer.data);
        benchmark::ClobberMemory();
    }
    finish(state);
}

// The generator's fill through each of its paths (the shredder takes the
// fastest one the processor has).
void BM_RandomFillPath(benchmark::State& state, WipeRandomGenerator::FillPath path) {
    AlignedBuffer buffer;
    WipeRandomGenerator random;
    if (!random.fillUsing(path, buffer.data, buffer.size)) {
        state.SkipWithError("not available on this processor");
        return;
    }
    for (auto _ : state) {
        random.fillUsing(path, buffer.data, buffer.size);
        benchmark::DoNotOptimize(buffer.data);
        benchmark::ClobberMemory();
    }
    finish(state);
}

// The generator one byte per call, the way without the bulk fill.
void BM_RandomOneByteAtATime(benchmark::State& state) {
    AlignedBuffer buffer;
    WipeRandomGenerator random;
    for (auto _ : state) {
        for (size_t i = 0; i < buffer.size; ++i) buffer.data[i] = random.next();
        benchmark::DoNotOptimize(buffer.data);
        benchmark::ClobberMemory();
    }
    finish(state);
}

}  // namespace

BENCHMARK(BM_Memset);
BENCHMARK_CAPTURE(BM_FillPass, fixed_55, 4);
BENCHMARK_CAPTURE(BM_FillPass, pattern_92_49_24, 6);
BENCHMARK_CAPTURE(BM_FillPass, pattern_49_24_92, 7);
BENCHMARK_CAPTURE(BM_FillPass, pattern_24_92_49, 8);
BENCHMARK_CAPTURE(BM_FillPass, pattern_6D_B6_DB, 28);
BENCHMARK_CAPTURE(BM_FillPass, pattern_B6_DB_6D, 29);
BENCHMARK_CAPTURE(BM_FillPass, pattern_DB_6D_B6, 30);
BENCHMARK_CAPTURE(BM_FillPass, random, 0);
BENCHMARK_CAPTURE(BM_RandomFillPath, avx2, WipeRandomGenerator::FillPath::Avx2);
BENCHMARK_CAPTURE(BM_RandomFillPath, sse2, WipeRandomGenerator::FillPath::Sse2);
BENCHMARK_CAPTURE(BM_RandomFillPath, portable, WipeRandomGenerator::FillPath::Portable);
BENCHMARK(BM_RandomOneByteAtATime);
