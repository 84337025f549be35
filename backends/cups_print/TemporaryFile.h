#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace crayvelle {

// A file of a name no other has, in folder, holding bytes while the object lives; removed with it.
// Throws std::system_error naming the file when it cannot be made or written.
class TemporaryFile {
public:
    TemporaryFile(const std::filesystem::path& folder, const std::string& suffix, std::span<const std::uint8_t> bytes);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace crayvelle
