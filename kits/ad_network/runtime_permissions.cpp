/*
 * Keeps one process-wide record of permissions, which request() extends and isGranted() searches.
 */
#include "kits/ad_network/runtime_permissions.h"

#include <algorithm>

namespace kits {

namespace {

struct PermissionState {
    std::vector<std::string> granted;
    bool answer = true;
    int requests = 0;
};

PermissionState& state() {
    static PermissionState permissions;
    return permissions;
}

} // namespace

bool RuntimePermissions::isGranted(std::string_view permission) {
    const auto& granted = state().granted;
    return std::find(granted.begin(), granted.end(), permission) != granted.end();
}

void RuntimePermissions::request(const std::vector<std::string>& permissions, const Answer& answer) {
    PermissionState& s = state();
    ++s.requests;
    const bool grant = s.answer;
    // A yes adds just the names not yet held, so repeats do not grow the list; a no leaves earlier
    // grants in place.
    if (grant)
        for (const std::string& p : permissions)
            if (!isGranted(p)) s.granted.push_back(p);
    // Called last, so the handler already finds the new grants through isGranted().
    if (answer) answer(grant);
}

void RuntimePermissions::setAnswer(bool grant) { state().answer = grant; }

int RuntimePermissions::requestCount() { return state().requests; }

void RuntimePermissions::resetForTests() { state() = PermissionState{}; }

} // namespace kits
