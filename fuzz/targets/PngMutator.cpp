// The png target's mutations: libFuzzer's own, then the checksums fixed; or, for half of them,
// libFuzzer's own on the inflated rows (filter bytes and samples), deflated again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>

#include "fuzz/PngRepair.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

// Rows changed in place: as long as before, so the stream still fits the header.
bool MutateRows(std::uint8_t* data, std::size_t& size, std::size_t maxSize, std::minstd_rand& random) {
    std::optional<std::vector<std::uint8_t>> rows = crayvelle::FilteredRows({data, size});
    if (!rows) return false;
    const std::size_t length = rows->size();
    rows->resize(LLVMFuzzerMutate(rows->data(), length, length));
    rows->resize(length, 0);
    const std::vector<std::uint8_t> file = crayvelle::WithFilteredRows(
        {data, size}, *rows, static_cast<int>(random() % 10), 1 + random() % (length + 64));
    if (file.size() > maxSize) return false;
    std::copy(file.begin(), file.end(), data);
    size = file.size();
    return true;
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    std::minstd_rand random(seed);
    if (random() % 2 == 0 && MutateRows(data, size, maxSize, random)) return size;
    size = LLVMFuzzerMutate(data, size, maxSize);
    // One in eight keeps its broken checksums, so the paths that refuse them stay covered.
    if (random() % 8 != 0) crayvelle::FixPngChecksums({data, size});
    return size;
}
