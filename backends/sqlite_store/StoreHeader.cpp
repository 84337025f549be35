#include "backends/sqlite_store/StoreHeader.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace crayvelle {

namespace {

constexpr char magic[] = "SQLite format 3";

std::uint32_t ReadU16(const std::uint8_t* at) { return static_cast<std::uint32_t>(at[0] << 8 | at[1]); }

void WriteU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

bool Sound(const std::vector<std::uint8_t>& start) {
    const std::uint32_t pageSize = ReadU16(&start[16]);
    const bool powerOfTwo = pageSize == 1 || (pageSize >= 512 && (pageSize & (pageSize - 1)) == 0);
    return std::memcmp(start.data(), magic, sizeof magic) == 0 && powerOfTwo && start[21] == 64 && start[22] == 32 &&
           start[23] == 32;
}

bool IsTreePage(std::uint8_t type) { return type == 0x02 || type == 0x05 || type == 0x0A || type == 0x0D; }

// The first page holds the schema's table tree just after the header; its cells fill the page
// from the end, so they begin in its second half. The page after it begins a tree of its own.
bool PageSizeFits(std::ifstream& in, const std::vector<std::uint8_t>& start, std::uintmax_t fileSize, std::uint32_t size) {
    if (fileSize % size != 0) return false;
    const std::uint32_t cellsStart = ReadU16(&start[105]) == 0 ? 65536 : ReadU16(&start[105]);
    if ((start[100] != 0x0D && start[100] != 0x05) || cellsStart > size || cellsStart <= size / 2) return false;
    if (fileSize == size) return true;
    char next = 0;
    in.clear();
    in.seekg(size);
    return in.get(next) && IsTreePage(static_cast<std::uint8_t>(next));
}

StoreHeaderBytes HeaderFor(std::uint32_t pageSize, std::uint32_t pages) {
    StoreHeaderBytes header{};
    std::memcpy(header.data(), magic, sizeof magic);
    header[16] = pageSize == 65536 ? 0 : static_cast<std::uint8_t>(pageSize >> 8);
    header[17] = pageSize == 65536 ? 1 : 0;
    header[18] = header[19] = 1;
    header[21] = 64;
    header[22] = header[23] = 32;
    WriteU32(&header[24], 1);   // change counter
    WriteU32(&header[28], pages);
    WriteU32(&header[40], 1);   // schema cookie
    WriteU32(&header[44], 4);   // schema format
    WriteU32(&header[56], 1);   // UTF-8
    WriteU32(&header[92], 1);   // the page count above is valid for change 1
    WriteU32(&header[96], 3045001);
    return header;
}

}  // namespace

std::optional<StoreHeaderBytes> RebuiltHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> start(108);
    if (!in.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size())) || Sound(start))
        return std::nullopt;
    std::error_code error;
    const std::uintmax_t fileSize = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    for (std::uint32_t size = 65536; size >= 512; size /= 2)
        if (PageSizeFits(in, start, fileSize, size)) return HeaderFor(size, static_cast<std::uint32_t>(fileSize / size));
    return std::nullopt;
}

}  // namespace crayvelle
