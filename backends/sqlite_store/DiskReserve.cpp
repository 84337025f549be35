#include "backends/sqlite_store/DiskReserve.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>
#include <utility>

namespace crayvelle {

DiskReserve::DiskReserve(std::filesystem::path file_, std::uintmax_t bytes) : file(std::move(file_)) {
    if (bytes == 0) return;
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // Blocks really taken, not a sparse file, so giving them back frees them.
    held = posix_fallocate(fd, 0, static_cast<off_t>(bytes)) == 0;
    close(fd);
    std::error_code ignored;
    if (!held) std::filesystem::remove(file, ignored);
}

bool DiskReserve::Release() {
    std::error_code ignored;
    return std::exchange(held, false) && std::filesystem::remove(file, ignored);
}

}  // namespace crayvelle
