#pragma once
// The ad service's configuration: the game's application id at the ad network, the slot its
// rewarded videos come from, and the player's answer to the consent question for this run
// (false until the consent step has set it). Requests made while it is false ask for
// non-personalised ads.
#include <string>

namespace steelwing {

class MediationSettings {
public:
    MediationSettings() = delete;

    static std::string applicationId;
    static std::string rewardedAdUnitId;
    static bool userConsent;
};

} // namespace steelwing
