#pragma once
#include <filesystem>

namespace crayvelle {

// How a second start of the app tells the running one to come to the front: a Unix socket in
// the data folder, beside the instance lock, that the running app listens on.
class InstanceBell {
public:
    // Listens at socketFile, replacing one a crashed run left; only the lock's holder may.
    // Throws std::runtime_error when the socket cannot be made (the message says why).
    explicit InstanceBell(const std::filesystem::path& socketFile);
    ~InstanceBell();
    InstanceBell(const InstanceBell&) = delete;
    InstanceBell& operator=(const InstanceBell&) = delete;

    // True when another start rang since the last call; never waits.
    bool Rung();
    // Rings the running app's bell at socketFile; false when nobody listens there.
    static bool Ring(const std::filesystem::path& socketFile);

private:
    int fd = -1;
    std::filesystem::path file;
};

}  // namespace crayvelle
