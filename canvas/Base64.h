#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crayvelle {

// RFC 4648 standard alphabet with padding, no line breaks.
std::string EncodeBase64(std::span<const std::uint8_t> bytes);
// Strict: any character outside the alphabet, bad padding or a wrong length gives nothing.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace crayvelle
