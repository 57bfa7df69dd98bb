// The consent step in the real first scene ("Consent"), followed in the build by a small menu
// scene that carries its own copy of the ad service and the privacy button.
#include <gtest/gtest.h>

#include <string>

#include "ads_fixture.h"
#include "engine/game_object.h"
#include "engine/save_store.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "flying/ads_plugin.h"
#include "flying/mediation_settings.h"
#include "flying/user_consent_manager.h"
#include "kits/ad_network/ad_network.h"
#include "kits/ad_network/rewarded_video_ad.h"

namespace steelwing::testing {
namespace {

// Walks the consent step from the first scene to the menu and checks what is saved, what reaches
// the ad network and when the scene changes. Each test loads a scene by build index, may answer
// through a button, and then runs game time to just before and just after a delay. load() and
// answer() both restart the clock that runUntil() measures from, so delays count from the latest
// of the two. Saved keys and the static consent flag outlast a scene, so tests with several cases
// set them up anew for each.
constexpr int consentScene = 0;
constexpr int menuScene = 1;

class ConsentTest : public AdsTest {
protected:
    // EXPECT, because ASSERT returns from the function and cannot be used in a constructor.
    ConsentTest() { EXPECT_TRUE(runtime.scenes().readBuild(STEELWING_FLYING_TEST_DATA)); }

    // The clock restarts after the first frame, so that frame is not part of the delays measured.
    void load(int buildIndex) {
        ASSERT_TRUE(runtime.scenes().loadNow(buildIndex));
        runFrames(1);
        since = runtime.gameClock();
    }
    // Runs until `seconds` of game time after the last load or answer.
    void runUntil(float seconds) { runGameUntil(since, static_cast<double>(seconds)); }

    // A path that finds nothing counts as not active, so false means hidden or absent.
    static bool active(const char* path) {
        sw::GameObject* o = sw::GameObject::find(path);
        return o && o->activeInHierarchy();
    }
    static void click(const char* path) {
        sw::GameObject* o = sw::GameObject::find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->getComponent<sw::Button>()->click()) << path;
    }
    // Times after this count from the click, however long the player waited before it.
    void answer(const char* button) {
        click(button);
        since = runtime.gameClock();
    }
    std::string scene() { return runtime.scenes().activeScene().name(); }
    sw::SaveStore& saves() { return runtime.saves(); }
    // Looks through the loaded scenes and not just the active one, because the service leaves the
    // scene it came from. The list is new for each root, so its size can simply be added.
    static int loadedPlugins() {
        int count = 0;
        for (sw::Scene* s : sw::Runtime::current().scenes().loadedScenes())
            for (const auto& root : s->roots()) {
                std::vector<AdsPlugin*> found;
                root->getComponentsInChildren(found);
                count += static_cast<int>(found.size());
            }
        return count;
    }

    double since = 0.0;
};

TEST_F(ConsentTest, AFirstStartAsksOnceAndMovesOnAfterTheAnswer) {
    struct Case {
        const char* button;
        bool consent;
        const char* npa;
    };
    for (const Case& c : {Case{"ConsentCanvas/TermsPanel/YesButton", true, "0"},
                          Case{"ConsentCanvas/TermsPanel/NoButton", false, "1"}}) {
        SCOPED_TRACE(c.button);
        // The first case saves an answer; without removing both keys the second would not be a
        // first start and no panel would come up.
        saves().deleteKey(UserConsentManager::termsShownKey);
        saves().deleteKey(UserConsentManager::userConsentKey);
        load(consentScene);
        EXPECT_EQ(scene(), "Consent");
        EXPECT_TRUE(active("ConsentCanvas/TermsPanel"));
        EXPECT_TRUE(active("ConsentCanvas/Background"));
        EXPECT_FALSE(active("ConsentCanvas/PrivacyButton"));
        runUntil(5.0f);
        EXPECT_EQ(scene(), "Consent"); // waits for the player

        answer(c.button);
        EXPECT_EQ(saves().getInt(UserConsentManager::termsShownKey, 0), 1);
        // The fallback of -1 tells a missing key from a saved refusal, which is 0.
        EXPECT_EQ(saves().getInt(UserConsentManager::userConsentKey, -1), c.consent ? 1 : 0);
        EXPECT_EQ(MediationSettings::userConsent, c.consent);
        EXPECT_FALSE(active("ConsentCanvas/TermsPanel"));

        // The pair of checks 0.05 s either side of the delay shows that the network starts neither
        // early nor late.
        runUntil(UserConsentManager::answerDelay - 0.05f);
        EXPECT_FALSE(kits::AdNetwork::isInitialized());
        runUntil(UserConsentManager::answerDelay + 0.05f);
        EXPECT_TRUE(kits::AdNetwork::isInitialized());
        EXPECT_EQ(kits::AdNetwork::partnerConsent(), c.consent);
        // The load delay runs after the answer delay, so the two are added to get the moment of
        // the scene change.
        runUntil(UserConsentManager::answerDelay + UserConsentManager::loadDelay - 0.05f);
        EXPECT_EQ(scene(), "Consent");
        runUntil(UserConsentManager::answerDelay + UserConsentManager::loadDelay + 0.05f);
        EXPECT_EQ(scene(), "Menu");

        AdsPlugin* service = AdsPlugin::Instance();
        ASSERT_NE(service, nullptr);
        service->requestRewardedVideo(MediationSettings::rewardedAdUnitId);
        kits::RewardedVideoAd* video = kits::RewardedVideoAd::Instance();
        ASSERT_NE(video, nullptr);
        ASSERT_FALSE(video->requests().empty());
        // The extra is the reverse of the saved value: consent, saved as 1, sends "0" and refusal,
        // saved as 0, sends "1". The latest request is read, as earlier ones may be in the list.
        EXPECT_EQ(video->requests().back().request.extra("npa"), c.npa);
        // Start over in a fresh run for the next case.
        runtime.scenes().unloadAll();
        // The flag is static and does not go with the scenes, so a yes from the first case would
        // still stand when the second starts.
        MediationSettings::userConsent = false;
    }
}

TEST_F(ConsentTest, TheServiceFromTheFirstSceneOutlivesTheLoadAndTheMenuCopyRemovesItself) {
    load(consentScene);
    AdsPlugin* service = AdsPlugin::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(&service->gameObject(), sw::GameObject::find("AdsPlugin"));
    // Every root after the service's own came up, although the service left its scene.
    EXPECT_TRUE(active("ConsentCanvas/TermsPanel"));

    answer("ConsentCanvas/TermsPanel/YesButton");
    runUntil(UserConsentManager::answerDelay + UserConsentManager::loadDelay + 0.05f);
    ASSERT_EQ(scene(), "Menu");
    // One more frame gives the menu's own copy time to remove itself before the services are
    // counted.
    runFrames(1);
    EXPECT_EQ(AdsPlugin::Instance(), service);
    EXPECT_EQ(loadedPlugins(), 1);
    // The service lives outside the active scene, which is why the scene change did not destroy
    // it.
    EXPECT_NE(service->gameObject().scene(), &runtime.scenes().activeScene());
    EXPECT_TRUE(active("LastRoot"));
}

TEST_F(ConsentTest, APlayerWhoAnsweredBeforeIsNotAskedAgain) {
    for (bool consent : {true, false}) {
        SCOPED_TRACE(consent);
        // Written before the load, as the first scene decides on coming up whether to ask.
        saves().setInt(UserConsentManager::termsShownKey, 1);
        saves().setInt(UserConsentManager::userConsentKey, consent ? 1 : 0);
        load(consentScene);
        EXPECT_FALSE(active("ConsentCanvas/TermsPanel"));
        // In the second round the flag must turn from true to false, which shows that it is taken
        // from the save and not left over.
        EXPECT_EQ(MediationSettings::userConsent, consent);

        // Nobody answers here, so the time counts from the load and a delay of its own applies in
        // place of answerDelay.
        runUntil(UserConsentManager::answeredBeforeDelay - 0.05f);
        EXPECT_FALSE(kits::AdNetwork::isInitialized());
        runUntil(UserConsentManager::answeredBeforeDelay + 0.05f);
        EXPECT_TRUE(kits::AdNetwork::isInitialized());
        EXPECT_EQ(kits::AdNetwork::partnerConsent(), consent);
        runUntil(UserConsentManager::answeredBeforeDelay + UserConsentManager::loadDelay + 0.05f);
        EXPECT_EQ(scene(), "Menu");
        EXPECT_FALSE(active("ConsentCanvas/TermsPanel"));
        runtime.scenes().unloadAll();
    }
}

TEST_F(ConsentTest, InAnyOtherSceneOnlyThePrivacyButtonComesUp) {
    load(menuScene);
    EXPECT_FALSE(active("Canvas/Background"));
    EXPECT_TRUE(active("Canvas/PrivacyButton"));
    EXPECT_FALSE(active("Canvas/TermsPanel"));

    // An answer given here is kept, and the scene stays.
    sw::GameObject::find("Privacy")->getComponent<UserConsentManager>()->OnClickNo();
    EXPECT_EQ(saves().getInt(UserConsentManager::termsShownKey, 0), 1);
    EXPECT_EQ(saves().getInt(UserConsentManager::userConsentKey, -1), 0);
    // Long enough to show that an answer outside the first scene starts neither the network nor a
    // scene change.
    runUntil(5.0f);
    EXPECT_EQ(scene(), "Menu");
    EXPECT_FALSE(kits::AdNetwork::isInitialized());
}

TEST_F(ConsentTest, WithoutAnAdServiceTheFirstSceneSaysSoAndStillMovesOn) {
    load(consentScene);
    sw::GameObject::destroy(sw::GameObject::find("AdsPlugin"));
    // The frame lets the destruction take effect before the service is looked up.
    runFrames(1);
    ASSERT_EQ(AdsPlugin::Instance(), nullptr);

    answer("ConsentCanvas/TermsPanel/NoButton");
    runUntil(UserConsentManager::answerDelay + 0.05f);
    EXPECT_FALSE(kits::AdNetwork::isInitialized());
    // The absence is logged and the step carries on; the scene change below does not depend on the
    // service.
    EXPECT_TRUE(sw::Log::contains("no AdsPlugin is loaded"));
    runUntil(UserConsentManager::answerDelay + UserConsentManager::loadDelay + 0.05f);
    EXPECT_EQ(scene(), "Menu");
    // The menu's copy is the first to come up since, so it is the service now.
    runFrames(1);
    ASSERT_NE(AdsPlugin::Instance(), nullptr);
    EXPECT_EQ(loadedPlugins(), 1);
}

} // namespace
} // namespace steelwing::testing
