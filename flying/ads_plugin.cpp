/*
 * Keeps one AdsPlugin as the service behind the static calls and passes the ad network's rewarded
 * video through it. An offer goes to requestRewardedVideo, which loads when nothing is loaded, and
 * on to showRewardedVideo, which plays when something is. The network's reports come back through
 * the handlers bound in listenTo; a reward raises onCompleteRewardedVideo, to which onCreated has
 * subscribed payWaitingScreen, and that pays the screen that asked. While rewardBasedVideo is
 * empty, a request does nothing and a show logs a line.
 */
#include "flying/ads_plugin.h"

#include <sstream>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "flying/mediation_settings.h"
#include "kits/ad_network/ad_network.h"
#include "kits/ad_network/runtime_permissions.h"

namespace steelwing {

SW_REGISTER_COMPONENT(AdsPlugin)

namespace {

constexpr const char* requestKeyword = "game";
constexpr const char* nonPersonalisedExtra = "npa";

std::string yesNo(bool value) { return value ? "true" : "false"; }

// The first match ends the search, so the order of the loaded scenes and their roots decides
// between several copies.
AdsPlugin* findLoadedPlugin() {
    for (sw::Scene* scene : sw::Runtime::current().scenes().loadedScenes())
        for (const auto& root : scene->roots())
            if (auto* plugin = root->getComponentInChildren<AdsPlugin>()) return plugin;
    return nullptr;
}

} // namespace

// The handle comes back empty once the service is destroyed, and the next call then searches anew.
// A plugin found this way is kept across loads at once, without waiting for its onCreated.
AdsPlugin* AdsPlugin::Instance() {
    if (AdsPlugin* known = instance_.get()) return known;
    AdsPlugin* found = findLoadedPlugin();
    if (!found) return nullptr;
    instance_ = found;
    found->keepAcrossLoads();
    return found;
}

void AdsPlugin::onCreated() {
    AdsPlugin* service = instance_.get();
    // An object that Instance() has already picked equals the service and passes this test, so it
    // still subscribes below.
    if (service && service != this) {
        sw::GameObject::destroy(&gameObject());
        return;
    }
    instance_ = this;
    keepAcrossLoads();
    onCompleteRewardedVideo.add(this, &AdsPlugin::payWaitingScreen);
}

void AdsPlugin::offerRewardedVideo(const std::string& asker) {
    AdsPlugin* service = Instance();
    if (!service) {
        sw::Log::info(asker + ": no ad service in this run, no rewarded video");
        return;
    }
    service->requestRewardedVideo(MediationSettings::rewardedAdUnitId);
    service->showRewardedVideo();
}

void AdsPlugin::watchRewardedVideo(std::function<void()> payout) {
    // Stored before the offer, so the payout is in place whenever the reward comes; without a
    // service it is dropped and the offer only logs.
    if (AdsPlugin* service = Instance()) service->waitingPayout_ = std::move(payout);
    offerRewardedVideo("a screen's video offer");
}

void AdsPlugin::payWaitingScreen() {
    // The slot is emptied before the call: a second reward then finds nothing to pay, and a payout
    // that asks for another video keeps the new one it stores.
    std::function<void()> pay = std::exchange(waitingPayout_, nullptr);
    if (pay) pay();
}

void AdsPlugin::keepAcrossLoads() { sw::GameObject::surviveSceneLoads(&gameObject()); }

void AdsPlugin::initiliazePlugin(bool consent) {
    askForStoragePermission();
    // buildRequest reads this at each request, so a later answer changes the requests made after
    // it.
    MediationSettings::userConsent = consent;
    kits::AdNetwork::initialize(MediationSettings::applicationId);
    // With no video object the handle keeps what it had and no handler is bound.
    if (kits::RewardedVideoAd* video = kits::RewardedVideoAd::Instance()) {
        rewardBasedVideo = video;
        listenTo(*video);
    }
    passConsentToPartners(consent);
    sw::Log::info("initiliazePlugin with consent: " + yesNo(consent));
}

void AdsPlugin::askForStoragePermission() {
    using kits::RuntimePermissions;
    // The write permission alone decides whether to ask; the answer is logged and nothing else
    // here depends on it.
    if (RuntimePermissions::isGranted(RuntimePermissions::externalStorageWrite)) return;
    RuntimePermissions::request(
        {std::string(RuntimePermissions::externalStorageWrite), std::string(RuntimePermissions::externalStorageRead)},
        [](bool granted) { sw::Log::info(granted ? "permissions granted" : "permissions denied"); });
}

void AdsPlugin::passConsentToPartners(bool consent) {
    // The flag is the opposite of the consent: consent true makes restricted false.
    kits::AdNetwork::setDataCollectionRestricted(!consent);
    kits::AdNetwork::setPartnerConsent(consent);
}

// Initialising again must not hear each report twice (a reward would pay twice): every handler is
// taken off before it is put on.
void AdsPlugin::listenTo(kits::RewardedVideoAd& video) {
    auto listen = [this](auto& event, auto handler) {
        event.remove(this, handler);
        event.add(this, handler);
    };
    listen(video.OnLoaded, &AdsPlugin::HandleRewardBasedVideoLoaded);
    listen(video.OnFailedToLoad, &AdsPlugin::HandleRewardBasedVideoFailedToLoad);
    listen(video.OnOpened, &AdsPlugin::HandleRewardBasedVideoOpened);
    listen(video.OnStarted, &AdsPlugin::HandleRewardBasedVideoStarted);
    listen(video.OnClosed, &AdsPlugin::HandleRewardBasedVideoClosed);
    listen(video.OnRewarded, &AdsPlugin::HandleRewardBasedVideoRewarded);
    listen(video.OnLeftApplication, &AdsPlugin::HandleRewardBasedVideoLeftApplication);
}

kits::AdRequest AdsPlugin::buildRequest() {
    kits::AdRequest request;
    request.addKeyword(requestKeyword).addExtra(nonPersonalisedExtra, MediationSettings::userConsent ? "0" : "1");
    return request;
}

void AdsPlugin::requestRewardedVideo(const std::string& adUnitId) {
    kits::RewardedVideoAd* video = rewardBasedVideo.get();
    if (!video) return;
    const bool loaded = video->isLoaded();
    sw::Log::info("Rewarded video loaded: " + yesNo(loaded));
    if (!loaded) video->loadAd(buildRequest(), adUnitId);
}

void AdsPlugin::showRewardedVideo() {
    kits::RewardedVideoAd* video = rewardBasedVideo.get();
    if (video && video->isLoaded()) video->show();
    else sw::Log::info("Reward based video ad is not ready yet");
}

void AdsPlugin::HandleRewardBasedVideoLoaded() { sw::Log::info("HandleRewardBasedVideoLoaded event received"); }

void AdsPlugin::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    sw::Log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdsPlugin::HandleRewardBasedVideoOpened() { sw::Log::info("HandleRewardBasedVideoOpened event received"); }
void AdsPlugin::HandleRewardBasedVideoStarted() { sw::Log::info("HandleRewardBasedVideoStarted event received"); }
void AdsPlugin::HandleRewardBasedVideoClosed() { sw::Log::info("HandleRewardBasedVideoClosed event received"); }

void AdsPlugin::HandleRewardBasedVideoRewarded(const kits::Reward& reward) {
    std::ostringstream line;
    line << "HandleRewardBasedVideoRewarded event received for " << reward.amount << " " << reward.type;
    sw::Log::info(line.str());
    onCompleteRewardedVideo.raise();
}

void AdsPlugin::HandleRewardBasedVideoLeftApplication() {
    sw::Log::info("HandleRewardBasedVideoLeftApplication event received");
}

} // namespace steelwing
