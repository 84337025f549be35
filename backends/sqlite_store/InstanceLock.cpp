/*
 * Takes an exclusive flock without waiting, so a second taker learns at once that the file is in
 * use.
 */
#include "backends/sqlite_store/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace crayvelle {

InstanceLock::InstanceLock(const std::filesystem::path& lockFile) {
    int file = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        throw std::runtime_error("cannot open lock file " + lockFile.string() + ": " + std::strerror(errno));
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may change errno.
        int reason = errno;
        close(file);
        if (reason != EWOULDBLOCK)
            throw std::runtime_error("cannot lock " + lockFile.string() + ": " + std::strerror(reason));
        // Another holder has it; fd stays -1 and IsHeld tells.
        return;
    }
    fd = file;
}

InstanceLock::~InstanceLock() {
    if (fd >= 0) close(fd);
}

}  // namespace crayvelle
