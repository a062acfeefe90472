// Bulk fill of the wipe generator. The recurrence is a chain of dependent
// multiplications, so the fill keeps many lanes, each a fixed number of
// steps apart: state(n+k) = A(k) * state(n) + C(k) (mod 2^32), which lets the
// lanes advance independently and side by side in vector registers.
#include "wipe/wipe_random.h"

#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define WIPE_RANDOM_X86 1
#endif

namespace {

struct Jump {
    uint32_t a = 1;  // multiplier of k steps
    uint32_t c = 0;  // increment of k steps
};

// The affine map of k steps of the generator.
constexpr Jump jumpOf(uint64_t k) {
    Jump result;  // identity
    Jump step{WipeRandomGenerator::Multiplier, WipeRandomGenerator::Increment};
    while (k) {
        if (k & 1) result = {result.a * step.a, result.c * step.a + step.c};
        step = {step.a * step.a, step.c * step.a + step.c};
        k >>= 1;
    }
    return result;
}

constexpr uint32_t apply(Jump j, uint32_t state) { return j.a * state + j.c; }

static_assert(apply(jumpOf(1), 0) == 1);
static_assert(apply(jumpOf(2), 0) == 134775814u);

// Jumps of 1..N steps, for the lanes' starting states.
template <size_t N>
constexpr std::array<Jump, N + 1> jumpTable() {
    std::array<Jump, N + 1> table{};
    for (size_t k = 0; k <= N; ++k) table[k] = jumpOf(k);
    return table;
}

constexpr auto Jumps = jumpTable<32>();

#ifdef WIPE_RANDOM_X86

// SSE2: eight vectors of two 64-bit lanes; each lane holds a state in its low
// 32 bits, which is all _mm_mul_epu32 reads, so no shuffling is needed to
// advance. The lanes are named variables so that they stay in registers.
// Returns the number of bytes written (a multiple of 16).
inline __m128i advance(__m128i lanes, __m128i mul, __m128i add) {
    return _mm_add_epi32(_mm_mul_epu32(lanes, mul), add);
}

// The top bytes of the low dwords of two vectors, as four dwords in order.
inline __m128i topBytes(__m128i first, __m128i second) {
    const __m128 low = _mm_shuffle_ps(_mm_castsi128_ps(first), _mm_castsi128_ps(second), _MM_SHUFFLE(2, 0, 2, 0));
    return _mm_srli_epi32(_mm_castps_si128(low), 24);
}

size_t fillSse2(uint32_t state, uint8_t* out, size_t count) {
    constexpr size_t Block = 16;
    const size_t blocks = count / Block;
    if (blocks == 0) return 0;
    auto start = [state](int position) {  // lanes for positions p and p + 1
        return _mm_set_epi32(0, static_cast<int>(apply(Jumps[position + 2], state)), 0,
                             static_cast<int>(apply(Jumps[position + 1], state)));
    };
    __m128i v0 = start(0), v1 = start(2), v2 = start(4), v3 = start(6);
    __m128i v4 = start(8), v5 = start(10), v6 = start(12), v7 = start(14);
    const __m128i mul = _mm_set1_epi32(static_cast<int>(Jumps[Block].a));
    const __m128i add = _mm_set1_epi32(static_cast<int>(Jumps[Block].c));
    for (size_t b = 0; b < blocks; ++b) {
        const __m128i words0 = _mm_packs_epi32(topBytes(v0, v1), topBytes(v2, v3));
        const __m128i words1 = _mm_packs_epi32(topBytes(v4, v5), topBytes(v6, v7));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + b * Block), _mm_packus_epi16(words0, words1));
        v0 = advance(v0, mul, add);
        v1 = advance(v1, mul, add);
        v2 = advance(v2, mul, add);
        v3 = advance(v3, mul, add);
        v4 = advance(v4, mul, add);
        v5 = advance(v5, mul, add);
        v6 = advance(v6, mul, add);
        v7 = advance(v7, mul, add);
    }
    return blocks * Block;
}

// AVX2: four vectors of eight 32-bit lanes, 32 bytes a step.
__attribute__((target("avx2"))) size_t fillAvx2(uint32_t state, uint8_t* out, size_t count) {
    constexpr size_t Block = 32;
    size_t blocks = count / Block;
    if (blocks == 0) return 0;
    uint32_t start[Block];
    for (size_t k = 0; k < Block; ++k) start[k] = apply(Jumps[k + 1], state);
    __m256i l0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(start));
    __m256i l1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(start + 8));
    __m256i l2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(start + 16));
    __m256i l3 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(start + 24));
    const __m256i mul = _mm256_set1_epi32(static_cast<int>(Jumps[Block].a));
    const __m256i add = _mm256_set1_epi32(static_cast<int>(Jumps[Block].c));
    // packs/packus work within 128-bit halves; this puts the dwords back in order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    for (size_t b = 0; b < blocks; ++b) {
        __m256i w0 = _mm256_packs_epi32(_mm256_srli_epi32(l0, 24), _mm256_srli_epi32(l1, 24));
        __m256i w1 = _mm256_packs_epi32(_mm256_srli_epi32(l2, 24), _mm256_srli_epi32(l3, 24));
        __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(w0, w1), order);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + b * Block), bytes);
        l0 = _mm256_add_epi32(_mm256_mullo_epi32(l0, mul), add);
        l1 = _mm256_add_epi32(_mm256_mullo_epi32(l1, mul), add);
        l2 = _mm256_add_epi32(_mm256_mullo_epi32(l2, mul), add);
        l3 = _mm256_add_epi32(_mm256_mullo_epi32(l3, mul), add);
    }
    return blocks * Block;
}

bool hasAvx2() {
    static const bool present = __builtin_cpu_supports("avx2");
    return present;
}

#endif

}  // namespace

void WipeRandomGenerator::fill(uint8_t* out, size_t count) {
#ifdef WIPE_RANDOM_X86
    if (fillUsing(hasAvx2() ? FillPath::Avx2 : FillPath::Sse2, out, count)) return;
#endif
    fillUsing(FillPath::Portable, out, count);
}

bool WipeRandomGenerator::fillUsing(FillPath path, uint8_t* out, size_t count) {
    size_t done = 0;
    switch (path) {
#ifdef WIPE_RANDOM_X86
        case FillPath::Avx2:
            if (!hasAvx2()) return false;
            done = fillAvx2(state_, out, count);
            break;
        case FillPath::Sse2:
            done = fillSse2(state_, out, count);
            break;
#else
        case FillPath::Avx2:
        case FillPath::Sse2:
            return false;
#endif
        case FillPath::Portable:
            break;
    }
    state_ = apply(jumpOf(done), state_);
    for (; done < count; ++done) out[done] = next();
    return true;
}
