/*
 * Keeps the SDK's state on one component and reaches it through the shared handle current_.
 * initialize and the consent setters go through get(), which makes the component when the handle
 * is empty. The readers go through find() instead, so asking a question before that creates
 * nothing and gives false or an empty string.
 */
#include "kits/ad_network/ad_network.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "kits/ad_network/rewarded_video_ad.h"

namespace kits {

SW_REGISTER_COMPONENT(AdNetwork)

namespace {
constexpr const char* networkObjectName = "AdNetwork";
}

AdNetwork* AdNetwork::find() { return current_.get(); }

AdNetwork& AdNetwork::get() {
    if (AdNetwork* network = current_.get()) return *network;
    // A new root goes last in its scene and leaves it at once, so a scene that is still bringing
    // its roots up is not disturbed.
    sw::GameObject* holder = sw::GameObject::create(networkObjectName);
    sw::GameObject::surviveSceneLoads(holder);
    AdNetwork* network = holder->addComponent<AdNetwork>();
    // Stored so that later get() and find() calls reach this component; without it each get()
    // would make another object.
    current_ = network;
    return *network;
}

void AdNetwork::initialize(const std::string& applicationId) {
    AdNetwork& network = get();
    network.appId = applicationId;
    network.initialized = true;
    ++network.initializeCount;
    if (!network.gameObject().getComponent<RewardedVideoAd>()) network.gameObject().addComponent<RewardedVideoAd>();
    sw::Log::info("ad network: initialised for application '" + applicationId + "'");
}

bool AdNetwork::isInitialized() {
    const AdNetwork* network = find();
    return network && network->initialized;
}

std::string AdNetwork::applicationId() {
    const AdNetwork* network = find();
    return network ? network->appId : std::string();
}

// Because get() makes the component on demand, a choice set before initialize is kept, and
// initialize leaves it untouched.
void AdNetwork::setDataCollectionRestricted(bool restricted) { get().restrictDataCollection = restricted; }
void AdNetwork::setPartnerConsent(bool consent) { get().consent = consent; }

bool AdNetwork::dataCollectionRestricted() {
    const AdNetwork* network = find();
    return network && network->restrictDataCollection;
}

bool AdNetwork::partnerConsent() {
    const AdNetwork* network = find();
    return network && network->consent;
}

} // namespace kits
