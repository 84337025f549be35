#pragma once
// Makes a file or a folder unwritable for the life of the object: the immutable attribute for
// root, whom file modes do not stop, and the mode without write bits for anyone else.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace crayvelle::test {

class Unwritable {
public:
    explicit Unwritable(const std::filesystem::path& path_) : path(path_), folder(std::filesystem::is_directory(path_)) {
        if (geteuid() != 0) {
            held = chmod(path.c_str(), folder ? 0555 : 0444) == 0;
            return;
        }
        held = ChangeImmutable(true);
    }
    ~Unwritable() {
        if (geteuid() != 0)
            chmod(path.c_str(), folder ? 0755 : 0644);
        else
            ChangeImmutable(false);
    }
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;
    bool Held() const { return held; }

private:
    bool ChangeImmutable(bool on) const {
        int flags = 0;
        int fd = open(path.c_str(), O_RDONLY);
        bool changed = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (changed) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            changed = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0) close(fd);
        return changed;
    }

    std::filesystem::path path;
    bool folder;
    bool held = false;
};

}  // namespace crayvelle::test
