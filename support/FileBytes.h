#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace crayvelle {

// Whole-file reads and writes. Both throw std::system_error whose message names the file.
std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file);
// Creates or replaces the file; the parent folder must exist.
void WriteFileBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace crayvelle
