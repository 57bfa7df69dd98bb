#pragma once
// The flying mode's main menu (scene "MainMenuFlying"). It shows the saved total distance, opens
// the garage, starts a run in "GamePlayFlyingCF" with the vehicle, chapter and level already
// chosen, turns the sound on and off, opens the store and web pages named by the scene, and
// offers the exit dialog while the back key is held.
//
// Opening the menu marks a bike as selected ("BikeSelected" := 1), whatever was chosen before;
// the car flag is left as it is.
#include <string>

#include "engine/component.h"
#include "engine/sequence.h"
#include "engine/ui/text.h"

namespace steelwing {

class MainMenu_Handler : public sw::Component {
public:
    static constexpr float loadingSeconds = 1.5f;
    static inline const std::string gameplayScene = "GamePlayFlyingCF";

    // The menu created first among those still alive; reads empty once its scene is gone.
    static inline sw::Handle<MainMenu_Handler> instance;

    sw::Handle<sw::GameObject> vehicleSelectionScreen; // the garage's screen
    sw::Handle<sw::GameObject> mainMenuScreen;
    sw::Handle<sw::GameObject> LoadingScreen;
    sw::Handle<sw::GameObject> garage; // the garage set of the menu scene
    sw::Handle<sw::Text> distanceText;
    sw::Handle<sw::GameObject> ExitDialog;

    // Page addresses (configuration); an empty one opens nothing.
    std::string storePageUrl;
    std::string privacyPolicyUrl;
    std::string publisherPageUrl;
    std::string otherProductUrl;

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;

    // --- Buttons (bound in the scene)
    void garageButtonClicked();
    void playButtonClicked();
    void soundOnButtonClicked();
    void soundOffButtonClicked();
    void QuitGame();
    void rateUsButtonClicked();
    void privacyPolicyClicked();
    void moreAppsButtonClicked();
    void CallUrlJump();

    SW_COMPONENT(MainMenu_Handler, SW_FIELD(vehicleSelectionScreen), SW_FIELD(mainMenuScreen), SW_FIELD(LoadingScreen),
                 SW_FIELD(garage), SW_FIELD(distanceText), SW_FIELD(ExitDialog), SW_FIELD(storePageUrl),
                 SW_FIELD(privacyPolicyUrl), SW_FIELD(publisherPageUrl), SW_FIELD(otherProductUrl),
                 SW_OP(garageButtonClicked), SW_OP(playButtonClicked), SW_OP(soundOnButtonClicked),
                 SW_OP(soundOffButtonClicked), SW_OP(QuitGame), SW_OP(rateUsButtonClicked), SW_OP(privacyPolicyClicked),
                 SW_OP(moreAppsButtonClicked), SW_OP(CallUrlJump))

private:
    sw::Sequence loadGameplay();
    void openPage(const std::string& address, const char* page) const;
};

} // namespace steelwing
