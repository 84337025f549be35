#include "backends/desktop/InstanceBell.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace crayvelle {

namespace {

std::optional<sockaddr_un> AddressOf(const std::filesystem::path& file) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& name = file.native();
    if (name.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    return address;
}

const sockaddr* Generic(const sockaddr_un& address) { return reinterpret_cast<const sockaddr*>(&address); }

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error("cannot listen at " + file.string() + ": " + what);
}

}  // namespace

InstanceBell::InstanceBell(const std::filesystem::path& socketFile) : file(socketFile) {
    const std::optional<sockaddr_un> address = AddressOf(file);
    if (!address) Fail(file, "the path is too long for a socket");
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) Fail(file, std::strerror(errno));
    std::filesystem::remove(file);
    if (bind(fd, Generic(*address), sizeof(*address)) != 0 || listen(fd, 8) != 0) {
        const int reason = errno;
        close(fd);
        Fail(file, std::strerror(reason));
    }
}

InstanceBell::~InstanceBell() {
    close(fd);
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

bool InstanceBell::Rung() {
    bool rung = false;
    for (int caller; (caller = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; rung = true) close(caller);
    return rung;
}

bool InstanceBell::Ring(const std::filesystem::path& socketFile) {
    const std::optional<sockaddr_un> address = AddressOf(socketFile);
    if (!address) return false;
    const int caller = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (caller < 0) return false;
    const bool answered = connect(caller, Generic(*address), sizeof(*address)) == 0;
    close(caller);
    return answered;
}

}  // namespace crayvelle
