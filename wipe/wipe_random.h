// WipeRandom: the process-wide random byte source of the random overwrite
// passes, a 32-bit linear congruential generator that starts at state 0 in
// every run, with a bulk fill that yields the same bytes as one-at-a-time.
#pragma once

#include <cstddef>
#include <cstdint>

class WipeRandomGenerator {
public:
    static constexpr uint32_t Multiplier = 134775813u;
    static constexpr uint32_t Increment = 1u;

    constexpr WipeRandomGenerator() = default;
    constexpr explicit WipeRandomGenerator(uint32_t state) : state_(state) {}

    // Advances the state (state * 134775813 + 1 mod 2^32) and returns the
    // top 8 bits of the new state.
    constexpr uint8_t next() {
        state_ = state_ * Multiplier + Increment;
        return static_cast<uint8_t>(state_ >> 24);
    }

    // Writes the next `count` bytes of the sequence, exactly as `count`
    // calls of next() would, but many bytes per step, through the fastest
    // path the processor has.
    void fill(uint8_t* out, size_t count);

    // The fill through one given path, so that tests and benchmarks can reach
    // each; false (nothing drawn) when this processor or build lacks it.
    enum class FillPath { Avx2, Sse2, Portable };
    bool fillUsing(FillPath path, uint8_t* out, size_t count);

    constexpr uint32_t state() const { return state_; }

private:
    uint32_t state_ = 0;
};

// The one generator of the process. Never seeded: the first bytes of every
// run are 00 08 DC 33 45 AB; the sequence continues from file to file.
inline constinit WipeRandomGenerator WipeRandom;
