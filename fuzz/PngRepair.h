#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace crayvelle {

// Mutated PNG files made whole again, so that the fuzzer's changes reach the decoder instead of
// stopping at a broken checksum or a stream that no longer inflates.
//
//   FixPngChecksums(file);                              // after a change to any byte
//   if (auto rows = FilteredRows(file)) {               // or: change the pixels themselves
//       (*rows)[0] = 4;                                 // the first row's filter: Paeth
//       file = WithFilteredRows(file, *rows, 6, 4096);  // deflated again, in chunks of 4 kB
//   }

// Rewrites the checksum of every whole chunk after the signature; a chunk that runs past the end
// of the file, and all after it, are left as they are.
void FixPngChecksums(std::span<std::uint8_t> file);

// The image data chunks' stream inflated: each row's filter byte and its filtered samples, as
// the header's size asks (at most kMaxFilteredRows bytes). Nothing when the file has no header or
// image data, asks for more, or its stream does not inflate to exactly that size.
constexpr std::size_t kMaxFilteredRows = 1 << 20;
std::optional<std::vector<std::uint8_t>> FilteredRows(std::span<const std::uint8_t> file);

// The file with its image data chunks replaced by rows deflated at this level (0 to 9), cut into
// chunks of at most chunkSize bytes where the first of them was; every checksum fixed.
std::vector<std::uint8_t> WithFilteredRows(std::span<const std::uint8_t> file, std::span<const std::uint8_t> rows,
                                           int level, std::size_t chunkSize);

}  // namespace crayvelle
