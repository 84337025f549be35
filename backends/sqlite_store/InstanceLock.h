#pragma once
#include <filesystem>

namespace crayvelle {

// An exclusive advisory lock (flock) on a lock file, held until destruction. The kernel
// drops it when the process ends, so a crashed run never leaves a stale lock behind.
class InstanceLock {
public:
    // Creates the lock file if needed. Throws std::runtime_error when the file cannot be opened.
    explicit InstanceLock(const std::filesystem::path& lockFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another holder, in this process or another, has it.
    bool IsHeld() const { return fd >= 0; }

private:
    int fd = -1;
};

}  // namespace crayvelle
