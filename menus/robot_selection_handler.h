#pragma once
// The robot selection screen: browse robots 0 to 2 with their four ratings and price, buy one with
// coins, earn coins by watching a rewarded video, and confirm the robot for the level chosen on
// the level selection. Confirming sets GameConstants::currentRobot and PlayLevel and reloads
// "GamePlay", whose screen flow starts the level.
//
// Robot 0 is always owned; robots 1 and 2 are owned once "robot1" / "robot2" hold 1. The first
// opening ever runs a guided purchase of robot 0 that charges nothing: buy, yes and ok pulse in
// turn while the other controls are held still.
#include <vector>

#include "engine/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace steelwing {

class RobotSelectionHandler : public sw::Component {
public:
    int currentRobot = 0; // the robot shown, 0..2
    int totalCoins = 0;   // the balance last read from the save
    // Rating bars: the fill shows the rating.
    sw::Handle<sw::Image> stamina;
    sw::Handle<sw::Image> health;
    sw::Handle<sw::Image> energy;
    sw::Handle<sw::Image> power;
    sw::Handle<sw::Text> cost;
    // Per robot: ratings 0..1 and prices in coins (robot 0's price is shown, never charged).
    std::vector<float> staminaDetails;
    std::vector<float> healthDetails;
    std::vector<float> energyDetails;
    std::vector<float> powerDetails;
    std::vector<int> costDetails;
    sw::Handle<sw::Text> totalCoinsText;
    // Controls, each an object with a Button.
    sw::Handle<sw::GameObject> selectButton;
    sw::Handle<sw::GameObject> buyButton;
    sw::Handle<sw::GameObject> rightArrow;
    sw::Handle<sw::GameObject> leftArrow;
    sw::Handle<sw::GameObject> backButton;
    sw::Handle<sw::GameObject> yesButton;
    sw::Handle<sw::GameObject> noButton;
    sw::Handle<sw::GameObject> okButton;
    sw::Handle<sw::GameObject> watchVideoButton;
    std::vector<sw::Handle<sw::GameObject>> robotSprites; // one per robot, one shown at a time
    std::vector<sw::Handle<sw::GameObject>> showcaseBodies; // the turning 3D preview's body of each robot
    sw::Handle<sw::GameObject> confirmationDialogue;
    sw::Handle<sw::GameObject> purchaseSuccessfulDialogue;
    sw::Handle<sw::GameObject> notEnoughCoinsDialogue;
    sw::Handle<sw::GameObject> levelSelection;
    bool isShowingTutorial = false; // the guided purchase is running
    sw::Handle<sw::GameObject> selectedImage; // the "selected" mark shown with the select button

    static constexpr int lastRobot = 2;
    static constexpr int videoCoins = 100;
    // The buy, yes and ok buttons settle to this scale once the guided purchase has passed them.
    static constexpr float tutorialPressedScale = 0.8f;

    // The screen opens on robot 0 at every opening.
    void onEnabled() override;

    void ArrowClicked(bool isLeft);
    void BuyClicked();
    void YesClicked();
    void NoClicked();
    // 1: the not-enough-coins dialog's ok; anything else: the purchase-successful dialog's.
    void OkButtonClicked(int isNotEnoughCoinsDialogue);
    void SelectClicked();
    void BackClicked();
    void watchVideoToGetCoins();
    // The rewarded video of this screen paid out: 100 coins. No click sound.
    void AddCoinsForWatchVideo();

    void HideAllRobots();
    void SetTotalCoins();
    void ShowDetailsofGun(int index);
    void SwitchButtons(int index);
    void ManageArrowButtons();
    // Select, back, both arrows, no and watch-video together.
    void SetButtonInteractAbles(bool interactable);

    SW_COMPONENT(RobotSelectionHandler, SW_FIELD(currentRobot), SW_FIELD(totalCoins), SW_FIELD(stamina),
                 SW_FIELD(health), SW_FIELD(energy), SW_FIELD(power), SW_FIELD(cost), SW_FIELD(staminaDetails),
                 SW_FIELD(healthDetails), SW_FIELD(energyDetails), SW_FIELD(powerDetails), SW_FIELD(costDetails),
                 SW_FIELD(totalCoinsText), SW_FIELD(selectButton), SW_FIELD(buyButton), SW_FIELD(rightArrow),
                 SW_FIELD(leftArrow), SW_FIELD(backButton), SW_FIELD(yesButton), SW_FIELD(noButton),
                 SW_FIELD(okButton), SW_FIELD(watchVideoButton), SW_FIELD(robotSprites),
                 SW_FIELD(showcaseBodies),
                 SW_FIELD(confirmationDialogue), SW_FIELD(purchaseSuccessfulDialogue),
                 SW_FIELD(notEnoughCoinsDialogue), SW_FIELD(levelSelection), SW_FIELD(isShowingTutorial),
                 SW_FIELD(selectedImage), SW_OP(ArrowClicked), SW_OP(BuyClicked), SW_OP(YesClicked), SW_OP(NoClicked),
                 SW_OP(OkButtonClicked), SW_OP(SelectClicked), SW_OP(BackClicked), SW_OP(watchVideoToGetCoins),
                 SW_OP(AddCoinsForWatchVideo))

private:
    // Robots, details, buttons and arrows for currentRobot, with the balance read again.
    void refresh();
    void startGuidedPurchase();
    // The guided purchase's "yes": shown as bought, charging and storing nothing.
    void completeGuidedPurchase();
    void endGuidedPurchase();
    void buyShownRobot();
    static bool isOwned(int index);
};

} // namespace steelwing
