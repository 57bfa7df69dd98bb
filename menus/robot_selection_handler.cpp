/*
 * Shows one robot at a time and sells it against the saved coin balance. The display hangs on
 * currentRobot: each change hides all robots, then shows that one's details, buttons and arrows.
 * The save store is the authority for coins and ownership, while totalCoins is a copy for display,
 * so SetTotalCoins follows each change of the balance. The isShowingTutorial flag sends the same
 * buy, yes and ok handlers down the guided path, which spends nothing. The choice leaves the
 * screen through GameConstants.
 */
#include "menus/robot_selection_handler.h"

#include <cstddef>
#include <string>

#include "engine/animation/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "flying/ads_plugin.h"
#include "menus/menu_steps.h"
#include "menus/sound_manager.h"
#include "state/game_constants.h"
#include "state/my_player_prefs.h"
#include "state/saved_sum.h"

namespace steelwing {

SW_REGISTER_COMPONENT(RobotSelectionHandler)

namespace {

int savedCoins() { return menu_steps::saves().getInt(MyPlayerPrefs::coins, 0); }

// The entry of a per-robot list, or nothing when the scene gives none for that robot.
template <class T>
const T* entry(const std::vector<T>& list, int index) {
    // The negative test comes first because the cast would turn -1 into a huge index. Lists may be
    // shorter than the number of robots; callers then leave the bar, price or picture untouched.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

void showFill(const sw::Handle<sw::Image>& bar, const std::vector<float>& ratings, int index) {
    sw::Image* image = bar.get();
    const float* rating = entry(ratings, index);
    if (image && rating) image->setFillAmount(*rating);
}

void showText(const sw::Handle<sw::Text>& text, const std::string& value) {
    if (sw::Text* t = text.get()) t->text = value;
}

void setInteractable(const sw::Handle<sw::GameObject>& control, bool interactable) {
    if (sw::GameObject* o = control.get())
        if (auto* button = o->getComponent<sw::Button>()) button->interactable = interactable;
}

sw::Animation* animationOf(const sw::Handle<sw::GameObject>& control) {
    sw::GameObject* o = control.get();
    return o ? o->getComponent<sw::Animation>() : nullptr;
}

void startPulse(const sw::Handle<sw::GameObject>& control) {
    if (sw::Animation* pulse = animationOf(control)) pulse->play();
}

// A control the guided purchase has passed stops pulsing and settles, a little smaller.
void settle(const sw::Handle<sw::GameObject>& control) {
    if (sw::Animation* pulse = animationOf(control)) pulse->stop();
    if (sw::GameObject* o = control.get()) {
        const float s = RobotSelectionHandler::tutorialPressedScale;
        o->transform().setLocalScale({s, s, s});
    }
}

} // namespace

// An index outside 0 to 2 counts as not owned. The saved value must be exactly 1.
bool RobotSelectionHandler::isOwned(int index) {
    if (index == 0) return true;
    if (index == 1) return menu_steps::saves().getInt(MyPlayerPrefs::robot1, 0) == 1;
    if (index == 2) return menu_steps::saves().getInt(MyPlayerPrefs::robot2, 0) == 1;
    return false;
}

void RobotSelectionHandler::onEnabled() {
    currentRobot = 0;
    refresh();
    // Comes after refresh, because the guided purchase overrides the buttons that refresh has just
    // set for robot 0.
    if (menu_steps::saves().getInt(MyPlayerPrefs::RobotSelectionFirstTime, 0) == 0) startGuidedPurchase();
}

void RobotSelectionHandler::refresh() {
    HideAllRobots();
    SetTotalCoins();
    ShowDetailsofGun(currentRobot);
    SwitchButtons(currentRobot);
    ManageArrowButtons();
}

// Stored before it starts, so the guided purchase runs at most once per installation.
void RobotSelectionHandler::startGuidedPurchase() {
    menu_steps::saves().setInt(MyPlayerPrefs::RobotSelectionFirstTime, 1);
    isShowingTutorial = true;
    SetButtonInteractAbles(false);
    // Robot 0 is owned, so refresh has put up select and its mark; they are swapped for the buy
    // button here, and endGuidedPurchase brings them back by refreshing again.
    menu_steps::hide(selectedImage);
    menu_steps::hide(selectButton);
    menu_steps::show(buyButton);
    startPulse(buyButton);
}

void RobotSelectionHandler::HideAllRobots() {
    // Everything is hidden first, so the caller need not know which robot was up before.
    for (const auto& sprite : robotSprites) menu_steps::hide(sprite);
    for (const auto& body : showcaseBodies) menu_steps::hide(body);
}

void RobotSelectionHandler::SetTotalCoins() {
    totalCoins = savedCoins();
    showText(totalCoinsText, std::to_string(totalCoins));
}

void RobotSelectionHandler::ShowDetailsofGun(int index) {
    if (const auto* sprite = entry(robotSprites, index)) menu_steps::show(*sprite);
    if (const auto* body = entry(showcaseBodies, index)) menu_steps::show(*body);
    showFill(stamina, staminaDetails, index);
    showFill(health, healthDetails, index);
    showFill(energy, energyDetails, index);
    showFill(power, powerDetails, index);
    if (const int* price = entry(costDetails, index)) showText(cost, std::to_string(*price));
}

void RobotSelectionHandler::SwitchButtons(int index) {
    const bool owned = isOwned(index);
    menu_steps::setActive(selectButton, owned);
    menu_steps::setActive(selectedImage, owned);
    menu_steps::setActive(buyButton, !owned);
    if (owned) sw::Log::info("index" + std::to_string(index));
}

void RobotSelectionHandler::ManageArrowButtons() {
    menu_steps::hide(rightArrow);
    menu_steps::hide(leftArrow);
    if (currentRobot < lastRobot) menu_steps::show(rightArrow);
    // Robot 0 gets only the right arrow, robot 1 both, and robot 2 only the left.
    if (currentRobot >= 1 && currentRobot <= lastRobot) menu_steps::show(leftArrow);
}

void RobotSelectionHandler::SetButtonInteractAbles(bool interactable) {
    // Buy, yes and ok are left out: they are the controls the guided purchase needs pressed, so
    // locking them would stall it.
    for (const auto* control : {&selectButton, &backButton, &rightArrow, &leftArrow, &noButton, &watchVideoButton})
        setInteractable(*control, interactable);
}

void RobotSelectionHandler::ArrowClicked(bool isLeft) {
    menu_steps::playClick();
    currentRobot += isLeft ? -1 : 1;
    // The arrows never lead past the robots on offer; keep to them whatever calls this.
    if (currentRobot < 0) currentRobot = 0;
    if (currentRobot > lastRobot) currentRobot = lastRobot;
    HideAllRobots();
    ShowDetailsofGun(currentRobot);
    SwitchButtons(currentRobot);
    ManageArrowButtons();
}

void RobotSelectionHandler::BuyClicked() {
    menu_steps::playClick();
    menu_steps::show(confirmationDialogue);
    if (!isShowingTutorial) return;
    settle(buyButton);
    startPulse(yesButton);
}

void RobotSelectionHandler::YesClicked() {
    menu_steps::playClick();
    menu_steps::hide(confirmationDialogue);
    // The guided branch must come first: robot 0 is owned, so buyShownRobot would return without
    // showing the success dialog that leads on to ok.
    if (isShowingTutorial)
        completeGuidedPurchase();
    else
        buyShownRobot();
}

void RobotSelectionHandler::completeGuidedPurchase() {
    SetTotalCoins();
    // Since robot 0 is owned, this puts select back in place of buy.
    SwitchButtons(0);
    menu_steps::show(purchaseSuccessfulDialogue);
    settle(yesButton);
    startPulse(okButton);
}

void RobotSelectionHandler::buyShownRobot() {
    // Robot 0, or a robot bought while the confirmation was open, is never paid for twice.
    if (isOwned(currentRobot)) {
        SwitchButtons(currentRobot);
        return;
    }
    const int* price = entry(costDetails, currentRobot);
    if (!price) return;
    // A balance equal to the price is enough: 500 coins buy a robot costing 500 and leave 0.
    // Nothing has been stored yet when this returns.
    if (savedCoins() < *price) {
        menu_steps::show(notEnoughCoinsDialogue);
        return;
    }
    if (currentRobot == 1) menu_steps::saves().setInt(MyPlayerPrefs::robot1, 1);
    if (currentRobot == 2) menu_steps::saves().setInt(MyPlayerPrefs::robot2, 1);
    // Subtracts from the balance in the save, not from totalCoins: 700 saved and a price of 500
    // leave 200.
    menu_steps::saves().setInt(MyPlayerPrefs::coins, savedCoins() - *price);
    SetTotalCoins();
    SwitchButtons(currentRobot);
    menu_steps::show(purchaseSuccessfulDialogue);
}

void RobotSelectionHandler::NoClicked() {
    menu_steps::playClick();
    menu_steps::hide(confirmationDialogue);
}

void RobotSelectionHandler::OkButtonClicked(int isNotEnoughCoinsDialogue) {
    menu_steps::playClick();
    menu_steps::hide(isNotEnoughCoinsDialogue == 1 ? notEnoughCoinsDialogue : purchaseSuccessfulDialogue);
    // During the guided purchase ok ends it, whichever dialog the argument names.
    if (isShowingTutorial) endGuidedPurchase();
}

void RobotSelectionHandler::endGuidedPurchase() {
    SetButtonInteractAbles(true);
    isShowingTutorial = false;
    settle(okButton);
    // Refreshing last sets buttons, arrows and balance again for the robot shown.
    refresh();
}

void RobotSelectionHandler::SelectClicked() {
    menu_steps::playClick();
    if (SoundManager* sound = SoundManager::instance.get())
        if (sw::AudioSource* music = sound->ss.get()) music->pause();
    // Both values are set before the reload, since the screen flow reads them once the scene has
    // loaded.
    GameConstants::currentRobot = currentRobot;
    GameConstants::PlayLevel = true;
    menu_steps::reloadRobotScene();
}

void RobotSelectionHandler::BackClicked() {
    menu_steps::playClick();
    // Drops the flag the level selection may have set, so that backing out of a video level leaves
    // no trace of it for the next choice.
    GameConstants::isWatchVideoLevel = false;
    GameConstants::PlayLevel = false;
    menu_steps::show(levelSelection);
    gameObject().setActive(false);
}

void RobotSelectionHandler::watchVideoToGetCoins() {
    menu_steps::playClick();
    AdsPlugin::watchRewardedVideo(*this, &RobotSelectionHandler::AddCoinsForWatchVideo);
}

void RobotSelectionHandler::AddCoinsForWatchVideo() {
    sw::Log::info("Adding Coins");
    // The coins go to the save first; SetTotalCoins then reads them back for the display, so 50
    // coins show as 150.
    addToSavedInt(menu_steps::saves(), MyPlayerPrefs::coins, videoCoins);
    SetTotalCoins();
}

} // namespace steelwing
