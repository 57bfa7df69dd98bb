/*
 * Settles the consent answer, then moves the first scene on in timed steps. The start restores a
 * saved answer or shows the panel, and a button press saves a new one; both paths set
 * MediationSettings::userConsent before LoadNextScene, which reads it to start the ad service.
 */
#include "flying/user_consent_manager.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/save_store.h"
#include "engine/scene.h"
#include "flying/ads_plugin.h"
#include "flying/mediation_settings.h"

namespace steelwing {

SW_REGISTER_COMPONENT(UserConsentManager)

namespace {

constexpr int firstSceneIndex = 0;

sw::SaveStore& saves() { return sw::Runtime::current().saves(); }

using sw::setActive;

} // namespace

int UserConsentManager::sceneBuildIndex() const {
    const sw::Scene* scene = gameObject().scene();
    // An object that belongs to no scene is judged by the active one.
    return scene ? scene->buildIndex() : sw::Runtime::current().scenes().activeScene().buildIndex();
}

bool UserConsentManager::inFirstScene() const { return sceneBuildIndex() == firstSceneIndex; }

void UserConsentManager::onStarted() {
    if (!inFirstScene()) {
        setActive(Background, false);
        setActive(PrivacyButton, true);
        return;
    }
    // The shown flag decides, not the answer: a saved no is 0, which is also what a missing answer
    // reads as.
    if (saves().getInt(termsShownKey, 0) != 0) {
        MediationSettings::userConsent = saves().getInt(userConsentKey, 0) != 0;
        sw::Log::info(std::string("Consent answered before, personalised ads: ") +
                      (MediationSettings::userConsent ? "yes" : "no"));
        startSequence(nextSceneAfter(answeredBeforeDelay));
        return;
    }
    setActive(TermsPanel, true);
}

void UserConsentManager::OnClickYes() { answer(true); }
void UserConsentManager::OnClickNo() { answer(false); }

void UserConsentManager::answer(bool consent) {
    saves().setInt(userConsentKey, consent ? 1 : 0);
    saves().setInt(termsShownKey, 1);
    MediationSettings::userConsent = consent;
    setActive(TermsPanel, false);
    // In another scene the answer is stored and the panel closed, with no service start and no
    // scene change.
    if (inFirstScene()) startSequence(nextSceneAfter(answerDelay));
}

sw::Sequence UserConsentManager::nextSceneAfter(float seconds) {
    co_await sw::wait(seconds);
    LoadNextScene();
}

void UserConsentManager::LoadNextScene() {
    if (AdsPlugin* ads = AdsPlugin::Instance()) ads->initiliazePlugin(MediationSettings::userConsent);
    else sw::Log::error(describe() + ": no AdsPlugin is loaded; the game goes on without ads");
    startSequence(loadFollowingScene());
}

sw::Sequence UserConsentManager::loadFollowingScene() {
    // The second wait of the chain: a returning player's load comes about 3 s after the start (2 +
    // 1), a new player's about 2 s after answering (1 + 1).
    co_await sw::wait(loadDelay);
    sw::Runtime::current().scenes().loadScene(sceneBuildIndex() + 1);
}

} // namespace steelwing
