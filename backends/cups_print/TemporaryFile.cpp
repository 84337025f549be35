/*
 * Creates a uniquely named file, writes all the bytes and closes it, so that others can open it by
 * its path. The destructor removes it; a constructor that fails after creating the file removes it
 * itself before throwing.
 */
#include "backends/cups_print/TemporaryFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace crayvelle {

namespace {

[[noreturn]] void Fail(int error, const std::string& what) { throw std::system_error(error, std::generic_category(), what); }

// One write may take only part: if 4096 of 10000 bytes go out, the loop continues with the other
// 5904.
bool WriteWhole(int file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(file, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

TemporaryFile::TemporaryFile(const std::filesystem::path& folder, const std::string& suffix,
                             std::span<const std::uint8_t> bytes) {
    std::string pattern = (folder / ("crayvelle-XXXXXX" + suffix)).string();
    // mkstemps replaces the six X in place, so it needs a writable, null-terminated copy; the
    // suffix length tells it where they end.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int file = mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (file < 0) Fail(errno, "cannot create a file in " + folder.string());
    path = name.data();
    const bool written = WriteWhole(file, bytes);
    // Saved at once, because close may overwrite errno.
    const int writeError = errno;
    // Closing can bring up a write error that was held back, so it counts as part of the writing.
    const bool closed = close(file) == 0;
    const int closeError = errno;
    if (written && closed) return;
    std::error_code ignored;
    // No destructor runs for an object whose constructor throws.
    std::filesystem::remove(path, ignored);
    Fail(written ? closeError : writeError, "cannot write " + path.string());
}

TemporaryFile::~TemporaryFile() {
    // The error_code form reports instead of throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace crayvelle
