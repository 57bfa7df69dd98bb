#pragma once
// A point the tutorial sends the robot to. The first time the robot steps in it tells the
// tutorial: the end of the walking lesson, or (the second point) the end of the flying one.
#include "engine/component.h"

namespace steelwing {

class TutorialHandler;

class TutorialWalkPoint : public sw::Component {
public:
    bool once = false;                          // fired in this load
    sw::Handle<TutorialHandler> tutorialHandler;
    bool isLevelComplete = false;               // false: the first point, true: the second

    void onTriggerEnter(sw::Collider& other) override;

    SW_COMPONENT(TutorialWalkPoint, SW_FIELD(once), SW_FIELD(tutorialHandler), SW_FIELD(isLevelComplete))
};

} // namespace steelwing
