#include "flying/mediation_settings.h"

namespace steelwing {

// The identifiers the ad network knows the game and its rewarded slot by.
std::string MediationSettings::applicationId = "steelwing-app";
std::string MediationSettings::rewardedAdUnitId = "steelwing-rewarded-video";
bool MediationSettings::userConsent = false;

} // namespace steelwing
