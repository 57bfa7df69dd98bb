/*
 * Turns the saved unlock number into usable level buttons and writes the player's choice back to
 * the saved state that the gameplay scene reads when it starts. Opening the screen and tapping a
 * level both work on the same list of unlocked buttons, but only a tap goes on to load the scene.
 */
#include "flying/light_bike_level_selection_script.h"

#include <algorithm>

#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "flying/level_manager.h"
#include "flying/route_steps.h"
#include "flying/store_link.h"
#include "state/game_constants_light_bike.h"

namespace steelwing {

SW_REGISTER_COMPONENT(LightBike_levelSelectionScript)

std::vector<sw::GameObject*> LightBike_levelSelectionScript::unlockedButtons() const {
    std::vector<sw::GameObject*> buttons;
    const int unlocked = GameConstantsLightBike::getSnowLevel();
    // A saved 2 gives three buttons, levels 0 to 2, capped by the list's size; a negative number
    // gives none and never reaches the cast.
    const std::size_t count = unlocked < 0 ? 0 : std::min(PistolLevels.size(), static_cast<std::size_t>(unlocked) + 1);
    for (std::size_t level = 0; level < count; ++level)
        if (sw::GameObject* button = PistolLevels[level].get()) buttons.push_back(button);
    return buttons;
}

void LightBike_levelSelectionScript::onEnabled() {
    for (sw::GameObject* button : unlockedButtons()) {
        button->setActive(true);
        if (auto* tap = button->getComponent<sw::Button>()) tap->interactable = true;
    }
    SelectLevel(GameConstantsLightBike::getSnowLevel());
}

void LightBike_levelSelectionScript::scaleUnlockedButtons() const {
    const float s = unlockedButtonScale;
    for (sw::GameObject* button : unlockedButtons()) button->transform().setLocalScale({s, s, s});
}

void LightBike_levelSelectionScript::SelectLevel(int i) {
    scaleUnlockedButtons();
    GameConstantsLightBike::setSnowLevelSelected(i);
}

void LightBike_levelSelectionScript::SelectLevelClick(int i) {
    scaleUnlockedButtons();
    GameConstantsLightBike::setSnowLevelSelected(i);
    route_steps::show(LoadingScreen);
    startSequence(startLevel());
}

sw::Sequence LightBike_levelSelectionScript::startLevel() {
    co_await sw::wait(startDelay);
    // The chapter must be saved before the load: an earlier endless run leaves it at 1, and the
    // level manager would then ignore the chosen level.
    GameConstantsLightBike::setChapterLevel(LevelManager::levelsChapter);
    sw::Runtime::current().scenes().loadScene("GamePlayFlyingCF");
}

void LightBike_levelSelectionScript::CallUrlJump() { openStorePage(*this, otherGameUrl, "otherGameUrl"); }

} // namespace steelwing
