#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace crayvelle {

// The 100-byte header at the start of an SQLite file. Damage there (random bytes, a tool that
// wrote over it) makes SQLite refuse the whole file though every page behind it is whole.
using StoreHeaderBytes = std::array<std::uint8_t, 100>;

// A header that lets the pages of file be read again, or nothing when its own header is sound or
// no page size fits what the first page shows. The free-page list is dropped; nothing else is
// needed to read rows.
std::optional<StoreHeaderBytes> RebuiltHeader(const std::filesystem::path& file);

}  // namespace crayvelle
