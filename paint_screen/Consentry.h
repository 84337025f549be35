#pragma once

namespace crayvelle {

class PermissionService;

// Asks the permission service about groups of Android permissions and reduces the answers to
// one bool. A should-ask answer counts as refusal for the requests, not as denial for the checks.
class Consentry {
public:
    Consentry() = delete;

    static bool CheckDeniedCameraPermissions(PermissionService& service);
    static bool RequestCameraPermissions(PermissionService& service);
    static bool CheckDeniedStoragePermissions(PermissionService& service);
    static bool RequestStoragePermissions(PermissionService& service);
    static bool CheckDeniedMicrophonePermissions(PermissionService& service);
    static bool RequestMicrophonePermissions(PermissionService& service);
};

}  // namespace crayvelle
