// One libFuzzer target per entry; CRAYVELLE_FUZZ_ENTRY names which one this build is.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const crayvelle::FuzzEntry& entry = crayvelle::FindFuzzEntry(CRAYVELLE_FUZZ_ENTRY);
    entry.feed({data, size});
    return 0;
}
