/*
 * Answers permission questions from a mode fixed at construction, giving every permission in a
 * list the same answer. Nothing is remembered between calls: with AskGrant, Check still says
 * should-ask after Request has granted, so the outcome of a prompt is found only in what Request
 * returns.
 */
#include "backends/desktop/DesktopPermissions.h"

#include <map>

namespace crayvelle {

std::optional<PermissionMode> ParsePermissionMode(const std::string& text) {
    static const std::map<std::string, PermissionMode> modes{{"desktop", PermissionMode::Desktop},
                                                             {"grant", PermissionMode::Grant},
                                                             {"deny", PermissionMode::Deny},
                                                             {"ask-grant", PermissionMode::AskGrant},
                                                             {"ask-deny", PermissionMode::AskDeny}};
    // The whole text must match, case included, so "Grant" gives nothing.
    auto found = modes.find(text);
    if (found == modes.end()) return std::nullopt;
    return found->second;
}

DesktopPermissions::DesktopPermissions(PermissionMode mode_, Log& log_) : mode(mode_), log(log_) {}

std::vector<PermissionAnswer> DesktopPermissions::Check(const std::vector<std::string>& permissions) {
    // Stays as it is for both Desktop and Grant, which differ only in IsAndroid.
    PermissionAnswer answer = PermissionAnswer::Granted;
    if (mode == PermissionMode::Deny) answer = PermissionAnswer::Denied;
    if (mode == PermissionMode::AskGrant || mode == PermissionMode::AskDeny) answer = PermissionAnswer::ShouldAsk;
    // One answer for each permission asked about; an empty list gives an empty result.
    return std::vector<PermissionAnswer>(permissions.size(), answer);
}

std::vector<PermissionAnswer> DesktopPermissions::Request(const std::vector<std::string>& permissions) {
    // Covers AskGrant as well here, unlike in Check, because the pretended user accepts the
    // prompt.
    PermissionAnswer answer = PermissionAnswer::Granted;
    if (mode == PermissionMode::Deny) answer = PermissionAnswer::Denied;
    // A refusal at the prompt is not final, which sets it apart from Deny.
    if (mode == PermissionMode::AskDeny) answer = PermissionAnswer::ShouldAsk;
    if (mode == PermissionMode::AskGrant || mode == PermissionMode::AskDeny)
        log.Write("Permissions: prompt answered for " + std::to_string(permissions.size()) + " permission(s)");
    return std::vector<PermissionAnswer>(permissions.size(), answer);
}

void DesktopPermissions::OpenSettings() { log.Write("Permissions: the app's settings page would open now"); }

}  // namespace crayvelle
