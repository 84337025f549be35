#pragma once
#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/PermissionService.h"

namespace crayvelle {

// How the desktop permission service answers. Desktop is a desktop: no runtime permissions,
// everything granted. The others pretend to be an Android device whose user
//   Grant:    has granted everything;
//   Deny:     has refused for good (check and request say denied, no prompt);
//   AskGrant: has not decided yet (check says should-ask) and grants at the prompt;
//   AskDeny:  has not decided yet and refuses at the prompt (the request says should-ask).
enum class PermissionMode { Desktop, Grant, Deny, AskGrant, AskDeny };

// "desktop", "grant", "deny", "ask-grant", "ask-deny"; nothing for any other text.
std::optional<PermissionMode> ParsePermissionMode(const std::string& text);

class DesktopPermissions : public PermissionService {
public:
    DesktopPermissions(PermissionMode mode, Log& log);

    bool IsAndroid() const override { return mode != PermissionMode::Desktop; }
    std::vector<PermissionAnswer> Check(const std::vector<std::string>& permissions) override;
    std::vector<PermissionAnswer> Request(const std::vector<std::string>& permissions) override;
    // There is no settings page to open: one log line says it would.
    void OpenSettings() override;

private:
    PermissionMode mode;
    Log& log;
};

}  // namespace crayvelle
