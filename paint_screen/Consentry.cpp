/*
 * Reduces the permission service's answers for the camera, storage and microphone groups to one
 * bool each. The checks look for at least one denial and the requests demand a grant for every
 * permission asked, so the two are not opposites: a check that returns false does not prove that
 * the group is granted.
 */
#include "paint_screen/Consentry.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/PermissionService.h"

namespace crayvelle {

namespace {

// The group includes writing to storage, so a denied write makes the camera check report a denial
// even when the camera itself is granted.
const std::vector<std::string> kCamera{"android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.CAMERA"};
const std::vector<std::string> kStorage{"android.permission.WRITE_EXTERNAL_STORAGE",
                                        "android.permission.READ_EXTERNAL_STORAGE"};
const std::vector<std::string> kMicrophone{"android.permission.RECORD_AUDIO"};

bool AnyDenied(const std::vector<PermissionAnswer>& answers) {
    return std::any_of(answers.begin(), answers.end(),
                       [](PermissionAnswer a) { return a == PermissionAnswer::Denied; });
}

// An answer list of the wrong length grants nothing.
bool AllGranted(const std::vector<PermissionAnswer>& answers, std::size_t asked) {
    // The length is compared first because all_of is true for an empty list, which would otherwise
    // count as a grant.
    return answers.size() == asked &&
           std::all_of(answers.begin(), answers.end(),
                       [](PermissionAnswer a) { return a == PermissionAnswer::Granted; });
}

}  // namespace

bool Consentry::CheckDeniedCameraPermissions(PermissionService& service) { return AnyDenied(service.Check(kCamera)); }
bool Consentry::RequestCameraPermissions(PermissionService& service) {
    return AllGranted(service.Request(kCamera), kCamera.size());
}
bool Consentry::CheckDeniedStoragePermissions(PermissionService& service) { return AnyDenied(service.Check(kStorage)); }
bool Consentry::RequestStoragePermissions(PermissionService& service) {
    return AllGranted(service.Request(kStorage), kStorage.size());
}
bool Consentry::CheckDeniedMicrophonePermissions(PermissionService& service) {
    return AnyDenied(service.Check(kMicrophone));
}
bool Consentry::RequestMicrophonePermissions(PermissionService& service) {
    return AllGranted(service.Request(kMicrophone), kMicrophone.size());
}

}  // namespace crayvelle
