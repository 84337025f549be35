#pragma once
#include <cstdint>
#include <filesystem>

namespace crayvelle {

// Room kept on the store's disk for the saves that find it full: a file of fixed size, given back
// to the disk when they do, so what the child made still fits once more.
class DiskReserve {
public:
    // Nothing is kept for 0 bytes. Otherwise makes the file, or grows it, to the size; where the
    // disk has no room for that, no reserve is kept.
    DiskReserve(std::filesystem::path file, std::uintmax_t bytes);

    // Removes the file; false when there was none to give back.
    bool Release();

private:
    std::filesystem::path file;
    bool held = false;
};

}  // namespace crayvelle
