#pragma once
// Swaps the person lying at a level's pick-up point for the same person held in the robot's hand,
// at the moment of the pick-up (SwitchPersons), and hides the person in hand at the hand-over
// (HidePersonInHand). The scene calls both. The pairs are named after the order the levels were
// made in, not after their level numbers: see pairFor in the .cpp for which level uses which.
#include "engine/component.h"

namespace steelwing {

class PersonSwitchingHandler : public sw::Component {
public:
    sw::Handle<sw::GameObject> level1LyingPerson, level1PersonInHand;
    sw::Handle<sw::GameObject> level2LyingPerson, level2PersonInHand;
    sw::Handle<sw::GameObject> level3LyingPerson, level3PersonInHand;
    sw::Handle<sw::GameObject> level4LyingPerson, level4PersonInHand;
    sw::Handle<sw::GameObject> level5LyingPerson, level5PersonInHand;
    sw::Handle<sw::GameObject> level6LyingPerson, level6PersonInHand;
    sw::Handle<sw::GameObject> level8LyingPerson, level8PersonInHand;
    sw::Handle<sw::GameObject> level9LyingPerson, level9PersonInHand;
    sw::Handle<sw::GameObject> level13LyingPerson, level13PersonInHand;
    // Levels with two persons lying at the pick-up point.
    sw::Handle<sw::GameObject> level14LyingPerson1, level14LyingPerson2, level14PersonInHand;
    sw::Handle<sw::GameObject> level15LyingPerson1, level15LyingPerson2, level15PersonInHand;
    sw::Handle<sw::GameObject> level16LyingPerson1, level16LyingPerson2, level16PersonInHand;
    int currentLevel = 0; // the level of the last switch

    void SwitchPersons();
    void HidePersonInHand();

    SW_COMPONENT(PersonSwitchingHandler, SW_FIELD(level1LyingPerson), SW_FIELD(level1PersonInHand),
                 SW_FIELD(level2LyingPerson), SW_FIELD(level2PersonInHand), SW_FIELD(level3LyingPerson),
                 SW_FIELD(level3PersonInHand), SW_FIELD(level4LyingPerson), SW_FIELD(level4PersonInHand),
                 SW_FIELD(level5LyingPerson), SW_FIELD(level5PersonInHand), SW_FIELD(level6LyingPerson),
                 SW_FIELD(level6PersonInHand), SW_FIELD(level8LyingPerson), SW_FIELD(level8PersonInHand),
                 SW_FIELD(level9LyingPerson), SW_FIELD(level9PersonInHand), SW_FIELD(level13LyingPerson),
                 SW_FIELD(level13PersonInHand), SW_FIELD(level14LyingPerson1), SW_FIELD(level14LyingPerson2),
                 SW_FIELD(level14PersonInHand), SW_FIELD(level15LyingPerson1), SW_FIELD(level15LyingPerson2),
                 SW_FIELD(level15PersonInHand), SW_FIELD(level16LyingPerson1), SW_FIELD(level16LyingPerson2),
                 SW_FIELD(level16PersonInHand), SW_FIELD(currentLevel), SW_OP(SwitchPersons),
                 SW_OP(HidePersonInHand))
};

} // namespace steelwing
