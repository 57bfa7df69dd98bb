#pragma once
// One level of the robot mode, as the level handler reads it: what the level asks for, the text
// of its objective, where the robot starts and where it is put when it reaches the person to pick
// up. Each record sits on a child of the level handler's object (the record of level n is child
// n); its object holds the level's own set pieces, enemies and objective triggers, and comes up
// when the level starts.
#include <string>

#include "engine/component.h"
#include "engine/transform.h"

namespace steelwing {

class LevelModel : public sw::Component {
public:
    bool isShootingLevel = false;              // kill a number of enemies
    bool isRescueLevel = false;                // pick up and drop a person
    std::string objectiveText;                 // shown in the objective dialog
    sw::Handle<sw::Transform> startPosition;   // where the robot starts
    sw::Handle<sw::Transform> pickingPosition; // where the robot is put at the person to pick up
    int criminalCount = 0;                     // enemies to kill
    bool isDualLevel = false;                  // both: kills and a rescue

    SW_COMPONENT(LevelModel, SW_FIELD(isShootingLevel), SW_FIELD(isRescueLevel), SW_FIELD(objectiveText),
                 SW_FIELD(startPosition), SW_FIELD(pickingPosition), SW_FIELD(criminalCount),
                 SW_FIELD(isDualLevel))
};

} // namespace steelwing
