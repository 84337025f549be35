#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace crayvelle {

// One way in for untrusted bytes. It returns quietly when the input is refused with the
// error that input deserves, and lets anything else out: a crash, a sanitizer report or an
// unexpected exception is a finding. The fuzz targets and the corpus replay test share these.
struct FuzzEntry {
    std::string name;  // also the folder of its seeds and regressions under fuzz/
    void (*feed)(std::span<const std::uint8_t> bytes);
};

const std::vector<FuzzEntry>& FuzzEntries();
// Throws std::invalid_argument for a name not in FuzzEntries().
const FuzzEntry& FindFuzzEntry(const std::string& name);

}  // namespace crayvelle
