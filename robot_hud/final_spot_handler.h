#pragma once
// The spot that wins a level. The first time the robot steps in, its controller is switched off
// (the player has nothing left to do) and, 2 s later, LevelCompleteHandler is raised and the
// spot's marker goes.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/sequence.h"

namespace steelwing {

class FinalSpotHandler : public sw::Component {
public:
    using LevelComplete = void();
    static inline sw::Event<LevelComplete> LevelCompleteHandler;

    static constexpr float completeDelay = 2.0f;

    bool once = false; // fired in this load

    void onTriggerEnter(sw::Collider& other) override;

    SW_COMPONENT(FinalSpotHandler, SW_FIELD(once))

private:
    sw::Sequence completeLevel();
};

} // namespace steelwing
