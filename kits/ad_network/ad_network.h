#pragma once
// The ad network's SDK as the game reaches it. The real network is not part of this build: this
// stand-in behaves the same way every run, headless included, and keeps a record of what the
// game asked of it so tests can check it.
//
// The SDK's state lives on a hidden object "AdNetwork", made the first time anything reaches for
// it and kept across scene loads; it goes with the run, so every run starts with a fresh SDK.
// initialize(applicationId) starts the SDK and brings up its one rewarded-video object
// (RewardedVideoAd::Instance()); before that there is none. The two consent setters stand for
// the mediation partners' own switches and only record what they were given.
#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace kits {

class AdNetwork : public sw::Component {
public:
    // Starts the SDK for the game's application id. A second call keeps the one rewarded-video
    // object and takes the new id.
    static void initialize(const std::string& applicationId);
    static bool isInitialized();
    // Empty before initialize.
    static std::string applicationId();

    // Mediation partners: may they collect data for personalised ads, and did the player consent.
    static void setDataCollectionRestricted(bool restricted);
    static void setPartnerConsent(bool consent);
    static bool dataCollectionRestricted();
    static bool partnerConsent();

    // The SDK of this run, made on first use.
    static AdNetwork& get();
    // The SDK of this run if anything has made it yet, else nullptr.
    static AdNetwork* find();

    std::string appId;
    bool initialized = false;
    int initializeCount = 0;
    bool restrictDataCollection = false;
    bool consent = false;

    SW_COMPONENT(AdNetwork, SW_FIELD(appId), SW_FIELD(initialized), SW_FIELD(initializeCount),
                 SW_FIELD(restrictDataCollection), SW_FIELD(consent))

private:
    static inline sw::Handle<AdNetwork> current_;
};

} // namespace kits
