/*
 * Reads and writes whole files through C stdio and turns failures into a std::system_error built
 * from errno. Reading leaves the closing to FileHandle, so Fail may throw midway; writing closes
 * by hand, because the result of fclose decides whether the write succeeded.
 */
#include "support/FileBytes.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace crayvelle {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(int error, const char* action, const std::filesystem::path& file) {
    throw std::system_error(error, std::generic_category(), std::string(action) + " " + file.string());
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file) {
    FileHandle in(std::fopen(file.c_str(), "rb"));
    if (!in) Fail(errno, "cannot open", file);
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    while (std::size_t n = std::fread(chunk, 1, sizeof chunk, in.get())) bytes.insert(bytes.end(), chunk, chunk + n);
    // Reading a folder opens fine on Linux and fails here with EISDIR.
    if (std::ferror(in.get())) Fail(errno, "cannot read", file);
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) Fail(errno, "cannot create", file);
    // An empty span may have a null data pointer, so it skips fwrite and leaves an empty file.
    bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // Saved before fclose can change errno. Nothing is thrown until the file is closed, so a
    // failed write does not leak it.
    int writeError = errno;
    // fclose flushes, so a full disk may only show here.
    bool closed = std::fclose(out) == 0;
    if (!written) Fail(writeError, "cannot write", file);
    if (!closed) Fail(errno, "cannot write", file);
}

}  // namespace crayvelle
