#pragma once
#include <string>

namespace crayvelle {

// Runtime permissions of the host system.
class PermissionService {
public:
    virtual ~PermissionService() = default;
    virtual bool IsAndroid() const = 0;
    virtual bool Check(const std::string& permission) = 0;
    // Blocks until the prompt is answered; true when granted.
    virtual bool Request(const std::string& permission) = 0;
    virtual void OpenSettings() = 0;
};

}  // namespace crayvelle
