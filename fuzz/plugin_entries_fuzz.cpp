// Fuzzes the entry parsers on their own, fast: the input is one method value
// (split, parsed, expanded), one stored integer and one SID text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/entry_checks.h"
#include "platform/sim/sim.h"
#include "service/dustkeel.h"
#include "settings/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = (sim::reset(), true);
    (void)prepared;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckEntryList(text);
    (void)settings::parseStoredInteger(text);
    (void)dustkeel::IsWellFormedSid(text);
    return 0;
}
