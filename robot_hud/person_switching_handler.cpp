/*
 * Picks the objects to swap from the current level through one table, then hides the lying ones
 * and shows the one in hand. The level is read at the moment of the switch, so
 * GameConstants::currentLevel must be set by then.
 */
#include "robot_hud/person_switching_handler.h"

#include <vector>

#include "robot_hud/scene_steps.h"
#include "state/game_constants.h"

namespace steelwing {

SW_REGISTER_COMPONENT(PersonSwitchingHandler)

namespace {

// Points at the component's own handles, so a Swap must not outlive that component. An empty list
// with a null inHand means there is nothing to swap.
struct Swap {
    std::vector<const sw::Handle<sw::GameObject>*> lying;
    const sw::Handle<sw::GameObject>* inHand = nullptr;
};

// Which pair a level swaps; levels without a person to carry swap nothing.
Swap pairFor(const PersonSwitchingHandler& p, int level) {
    // Level 1 uses the level2 pair and level 9 the level1 pair; numbers and names agree only from
    // 13 to 16. Levels 3, 5, 8 and 10 take the default.
    switch (level) {
    case 1: return {{&p.level2LyingPerson}, &p.level2PersonInHand};
    case 2: return {{&p.level5LyingPerson}, &p.level5PersonInHand};
    case 4: return {{&p.level3LyingPerson}, &p.level3PersonInHand};
    case 6: return {{&p.level4LyingPerson}, &p.level4PersonInHand};
    case 7: return {{&p.level6LyingPerson}, &p.level6PersonInHand};
    case 9: return {{&p.level1LyingPerson}, &p.level1PersonInHand};
    case 11: return {{&p.level8LyingPerson}, &p.level8PersonInHand};
    case 12: return {{&p.level9LyingPerson}, &p.level9PersonInHand};
    case 13: return {{&p.level13LyingPerson}, &p.level13PersonInHand};
    case 14: return {{&p.level14LyingPerson1, &p.level14LyingPerson2}, &p.level14PersonInHand};
    case 15: return {{&p.level15LyingPerson1, &p.level15LyingPerson2}, &p.level15PersonInHand};
    case 16: return {{&p.level16LyingPerson1, &p.level16LyingPerson2}, &p.level16PersonInHand};
    default: return {};
    }
}

} // namespace

void PersonSwitchingHandler::SwitchPersons() {
    currentLevel = GameConstants::currentLevel;
    const Swap swap = pairFor(*this, currentLevel);
    // Levels 14 to 16 hide two lying persons here and show a single object in hand.
    for (const auto* lying : swap.lying) scene_steps::hide(*lying);
    if (swap.inHand) scene_steps::show(*swap.inHand);
}

// Covers the level 14 and 15 objects without asking which level is running.
void PersonSwitchingHandler::HidePersonInHand() {
    scene_steps::hide(level14PersonInHand);
    scene_steps::hide(level15PersonInHand);
}

} // namespace steelwing
