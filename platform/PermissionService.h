#pragma once
#include <string>
#include <vector>

namespace crayvelle {

// One permission's state: ShouldAsk means refused before, and the system may ask again.
enum class PermissionAnswer { Denied, Granted, ShouldAsk };

// Runtime permissions of the host system, by their Android names.
class PermissionService {
public:
    virtual ~PermissionService() = default;
    virtual bool IsAndroid() const = 0;
    // One answer per name, in the same order, without prompting.
    virtual std::vector<PermissionAnswer> Check(const std::vector<std::string>& permissions) = 0;
    // Blocks until the system's prompt, if it shows one, is answered.
    virtual std::vector<PermissionAnswer> Request(const std::vector<std::string>& permissions) = 0;
    // Opens this app's page of the system settings and returns at once.
    virtual void OpenSettings() = 0;

    PermissionAnswer Check(const std::string& permission) { return Check(std::vector{permission}).front(); }
    PermissionAnswer Request(const std::string& permission) { return Request(std::vector{permission}).front(); }
};

}  // namespace crayvelle
