/*
 * Lets one process signal another over a Unix stream socket that carries no bytes: the connection
 * itself is the signal. The constructor binds and listens, Ring connects from another process and
 * hangs up, and Rung collects the waiting connections when polled. The socket file stays for the
 * life of the object and is removed with it.
 */
#include "backends/desktop/InstanceBell.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <stdexcept>

namespace crayvelle {

namespace {

// A socket's address holds a path of at most 107 bytes. A longer one is reached through a
// descriptor of its folder, whose name under /proc is short.
class SocketAddress {
public:
    explicit SocketAddress(const std::filesystem::path& file) {
        if (Set(file.native())) return;
        // O_PATH gives a descriptor that can only name the folder, so read permission on it is not
        // needed.
        folder = open(file.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // The file's own name must still fit behind this prefix; if it does not, usable stays
        // false.
        if (folder >= 0) Set("/proc/self/fd/" + std::to_string(folder) + "/" + file.filename().native());
    }
    ~SocketAddress() {
        // The /proc path leads through this descriptor, so it has to stay open until the address
        // has been used.
        if (folder >= 0) close(folder);
    }
    // A copy would close the same descriptor a second time.
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;

    bool Usable() const { return usable; }
    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&address); }
    socklen_t Size() const { return sizeof(address); }

private:
    bool Set(const std::string& name) {
        // Leaves room for the closing zero: with 108 bytes of sun_path, a name of 107 fits and one
        // of 108 does not.
        if (name.size() >= sizeof(address.sun_path)) return false;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
        return usable = true;
    }
    sockaddr_un address{};
    int folder = -1;
    bool usable = false;
};

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error("cannot listen at " + file.string() + ": " + what);
}

}  // namespace

InstanceBell::InstanceBell(const std::filesystem::path& socketFile) : file(socketFile) {
    const SocketAddress address(file);
    if (!address.Usable()) Fail(file, "its folder cannot be opened, or its name is too long for a socket");
    // Non-blocking is what lets Rung return at once when nobody is waiting; close-on-exec keeps
    // the socket out of programs the app starts.
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) Fail(file, std::strerror(errno));
    std::error_code ignored;
    // bind fails on a name that exists, even when no process listens there any more.
    std::filesystem::remove(file, ignored);
    if (bind(fd, address.Get(), address.Size()) != 0 || listen(fd, 8) != 0) {
        // Saved first, as close may change errno. The descriptor is closed by hand because a
        // constructor that throws gets no destructor call.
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
    // Empties the whole queue, so three rings since the last call give one true, and the next call
    // gives false.
    for (int caller; (caller = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; rung = true) close(caller);
    return rung;
}

bool InstanceBell::Ring(const std::filesystem::path& socketFile) {
    const SocketAddress address(socketFile);
    if (!address.Usable()) return false;
    const int caller = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (caller < 0) return false;
    // A socket file left without a listener refuses the connection, so it counts as unanswered.
    const bool answered = connect(caller, address.Get(), address.Size()) == 0;
    close(caller);
    return answered;
}

}  // namespace crayvelle
