#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "canvas/Bytes.h"

namespace crayvelle {

// Where the history's packed tiles are kept: in memory up to a cap, past it in a temporary file
// that is gone when it is closed, so a session of any length holds bounded memory. Natively the
// file is in the system's temporary folder; in the browser build the same file lives in the page's
// in-memory file system, outside the program's own heap.
//
//     TileSpill spill(std::tmpfile, 4 << 20);
//     if (spill.OverCap()) offset = spill.Write(packed, size);   // none: keep it in memory
//     spill.Read(*offset, size, out);
class TileSpill {
public:
    using Opener = std::function<std::FILE*()>;

    TileSpill(Opener open, std::size_t memoryCap);
    ~TileSpill();
    TileSpill(const TileSpill&) = delete;
    TileSpill& operator=(const TileSpill&) = delete;

    // Packed bytes held in memory, as the tiles report them.
    void Hold(std::size_t bytes) { held += bytes; }
    void Release(std::size_t bytes) { held -= bytes; }
    std::size_t Held() const { return held; }
    bool OverCap() const { return held > cap && !failed; }

    // Appends the bytes to the file and returns where they start; none when the file cannot be
    // opened or written, after which nothing more is tried and the reason is kept.
    std::optional<std::uint64_t> Write(const std::uint8_t* bytes, std::size_t size);
    // Reads back what Write put at `offset`; throws when the file no longer gives it.
    void Read(std::uint64_t offset, std::size_t size, Bytes& out) const;
    std::uint64_t FileBytes() const { return end; }

    // Why the file could not be used, once; later calls give none.
    std::optional<std::string> TakeProblem();

private:
    bool Fail(const std::string& why);

    Opener open;
    std::size_t cap;
    std::size_t held = 0;
    std::FILE* file = nullptr;
    std::uint64_t end = 0;
    bool failed = false;
    std::optional<std::string> problem;
};

}  // namespace crayvelle
