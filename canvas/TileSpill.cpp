/*
 * Appends packed tiles to one file and reads them back by offset. The file is opened at the first
 * write, and `end` is both its length and the place of the next write. One failed open or write
 * sets `failed` for good: later writes return none and OverCap turns false, so tiles stay in
 * memory, while bytes written earlier can still be read.
 */
#include "canvas/TileSpill.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace crayvelle {

TileSpill::TileSpill(Opener open_, std::size_t memoryCap) : open(std::move(open_)), cap(memoryCap) {}

TileSpill::~TileSpill() {
    if (file) std::fclose(file);
}

bool TileSpill::Fail(const std::string& why) {
    failed = true;
    problem = "Undo steps stay in memory: " + why + " (" + std::strerror(errno) + ")";
    return false;
}

std::optional<std::uint64_t> TileSpill::Write(const std::uint8_t* bytes, std::size_t size) {
    if (failed) return std::nullopt;
    // Cleared so that the reason Fail reports does not come from an older error.
    errno = 0;
    if (!file && !(file = open())) {
        Fail("the temporary file for them cannot be made");
        return std::nullopt;
    }
    // Unbuffered, so that a write that fails fails here, not later for bytes thought written.
    if (end == 0) std::setvbuf(file, nullptr, _IONBF, 0);
    // Seeks each time because a Read may have moved the file's position.
    if (std::fseek(file, static_cast<long>(end), SEEK_SET) != 0 || std::fwrite(bytes, 1, size, file) != size) {
        Fail("the temporary file for them cannot be written");
        return std::nullopt;
    }
    // Writes of 100 and then 50 bytes return 0 and 100 and leave `end` at 150.
    const std::uint64_t at = end;
    end += size;
    return at;
}

void TileSpill::Read(std::uint64_t offset, std::size_t size, Bytes& out) const {
    out.resize(size);
    if (!file || std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0 ||
        std::fread(out.data(), 1, size, file) != size)
        throw std::runtime_error(
            "history: the temporary file no longer holds the "
            "undo steps written to it");
}

std::optional<std::string> TileSpill::TakeProblem() { return std::exchange(problem, std::nullopt); }

}  // namespace crayvelle
