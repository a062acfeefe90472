// A plain, byte-at-a-time model of the wipe methods' pass data for the wipe
// tests, written from the published tables independently of wipe/passes.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wipe_reference {

struct Lcg {
    uint32_t state = 0;
    uint8_t next() {
        state = state * 134775813u + 1u;
        return static_cast<uint8_t>((static_cast<uint64_t>(state) * 256) >> 32);
    }
};

// One pass: "R" random, "F xx" a fixed byte, "P xx yy zz" a pattern.
struct Pass {
    char kind;
    uint8_t p0 = 0, p1 = 0, p2 = 0;
};

inline Pass R() { return {'R'}; }
inline Pass F(uint8_t b) { return {'F', b}; }
inline Pass P(uint8_t a, uint8_t b, uint8_t c) { return {'P', a, b, c}; }

inline std::vector<Pass> dod() { return {F(0x55), F(0xAA), R()}; }
inline std::vector<Pass> nsa() { return {F(0x00), F(0xFF), F(0x00), F(0xFF), F(0x00), F(0xFF), R()}; }
inline std::vector<Pass> gutmann() {
    std::vector<Pass> passes{R(), R(), R(), R(), F(0x55), F(0xAA),
                             P(0x92, 0x49, 0x24), P(0x49, 0x24, 0x92), P(0x24, 0x92, 0x49)};
    for (int k = 0; k < 16; ++k) passes.push_back(F(static_cast<uint8_t>(0x11 * k)));
    for (const Pass& p : {P(0x92, 0x49, 0x24), P(0x49, 0x24, 0x92), P(0x24, 0x92, 0x49),
                          P(0x6D, 0xB6, 0xDB), P(0xB6, 0xDB, 0x6D), P(0xDB, 0x6D, 0xB6), R(), R(), R(), R()}) {
        passes.push_back(p);
    }
    return passes;
}

inline std::string passContent(const Pass& pass, size_t length, Lcg& random) {
    std::string content(length, '\0');
    for (size_t i = 0; i < length; ++i) {
        uint8_t byte = 0;
        switch (pass.kind) {
            case 'R': byte = random.next(); break;
            case 'F': byte = pass.p0; break;
            case 'P': byte = i % 3 == 0 ? pass.p0 : i % 3 == 1 ? pass.p1 : pass.p2; break;
        }
        content[i] = static_cast<char>(byte);
    }
    return content;
}

// The content after each pass, in order.
inline std::vector<std::string> passContents(const std::vector<Pass>& passes, size_t length, Lcg& random) {
    std::vector<std::string> contents;
    for (const Pass& pass : passes) contents.push_back(passContent(pass, length, random));
    return contents;
}

}  // namespace wipe_reference
