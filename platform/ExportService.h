#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace crayvelle {

// Where the parents' copies of the pictures go: a folder of the user's pictures on a desktop,
// a download in a browser.
class ExportService {
public:
    virtual ~ExportService() = default;
    // Writes the file there, never over another; false with the reason in the log.
    virtual bool Export(const std::string& name, std::span<const std::uint8_t> bytes) = 0;
    // The place in plain words, for a parent.
    virtual std::string Place() const = 0;
    // Where the last file written went, in plain words for a parent; empty before the first.
    virtual std::string LastWritten() const = 0;
    // Whether OpenPlace can show it: a page cannot open a folder of the device.
    virtual bool OpensPlace() const = 0;
    // Shows the place in the system's file manager.
    virtual void OpenPlace() = 0;
};

}  // namespace crayvelle
