#pragma once
// Shows the world of the chapter the menu chose (saved "ChapterLevel": 0 the levels, 1 the endless
// run) when the gameplay scene starts. Its link button opens another of the publisher's games.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace steelwing {

class LevelBikeModeActivatorScript : public sw::Component {
public:
    std::vector<sw::Handle<sw::GameObject>> GameLevels; // chapter worlds, by chapter
    // The store page of the other game.
    std::string otherGameUrl;

    void onStarted() override;

    void CallUrlJump();

    SW_COMPONENT(LevelBikeModeActivatorScript, SW_FIELD(GameLevels), SW_FIELD(otherGameUrl), SW_OP(CallUrlJump))
};

} // namespace steelwing
