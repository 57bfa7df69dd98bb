#pragma once
// The flying menu's level selection. When the screen comes up, the buttons of the unlocked levels
// (0 to saved "SnowLevel") are shown and usable, and the newest of them is selected. A level
// button stores its level as the next run's and, 2 s behind the loading screen, starts it.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sequence.h"

namespace steelwing {

class LightBike_levelSelectionScript : public sw::Component {
public:
    std::vector<sw::Handle<sw::GameObject>> PistolLevels; // level buttons, by level number
    sw::Handle<sw::GameObject> LoadingScreen;
    // The store page of another of the publisher's games.
    std::string otherGameUrl;

    static constexpr float startDelay = 2.0f;
    static constexpr float unlockedButtonScale = 0.7f;

    void onEnabled() override;

    void SelectLevel(int i);
    void SelectLevelClick(int i);
    void CallUrlJump();

    SW_COMPONENT(LightBike_levelSelectionScript, SW_FIELD(PistolLevels), SW_FIELD(LoadingScreen),
                 SW_FIELD(otherGameUrl), SW_OP(SelectLevel), SW_OP(SelectLevelClick), SW_OP(CallUrlJump))

private:
    // The buttons of levels 0 to the saved "SnowLevel" that the scene has.
    std::vector<sw::GameObject*> unlockedButtons() const;
    void scaleUnlockedButtons() const;
    sw::Sequence startLevel();
};

} // namespace steelwing
