#pragma once
// The finish of a route: the first time the player's vehicle reaches it, the level manager's
// level-complete sequence starts.
#include "engine/component.h"
#include "engine/handle.h"

namespace steelwing {

class LevelManager;

class LevelFinishNode : public sw::Component {
public:
    bool check = true; // not reached yet
    sw::Handle<LevelManager> LM;

    void onTriggerEnter(sw::Collider& other) override;

    SW_COMPONENT(LevelFinishNode, SW_FIELD(check), SW_FIELD(LM))
};

} // namespace steelwing
