/*
 * Works from the trigger callbacks alone: both apply the same level and tag test, then write the
 * landing speed into the flight system and switch the landing button. No zone state is kept, so
 * each stay call applies the speed again.
 */
#include "robot_hud/jet_to_robot_conversion_triger.h"

#include <algorithm>
#include <array>

#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "kits/flight/flight_system.h"
#include "state/game_constants.h"

namespace steelwing {

SW_REGISTER_COMPONENT(JetToRobotConversionTriger)

bool JetToRobotConversionTriger::hasLandingZones(int level) {
    // Levels 3, 5 and 8 are absent, so a tagged collider has no effect there.
    constexpr std::array<int, 8> levels{1, 2, 4, 6, 7, 9, 10, 11};
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

bool JetToRobotConversionTriger::isLandingZone(const sw::Collider& other) const {
    return hasLandingZones(GameConstants::currentLevel) && other.gameObject().compareTag(landingZoneTag);
}

void JetToRobotConversionTriger::slowDown() {
    if (kits::FlightSystem* flight = flightControlHandler.get()) flight->Speed = landingSpeed;
}

void JetToRobotConversionTriger::onTriggerStay(sw::Collider& other) {
    if (!isLandingZone(other)) return;
    slowDown();
    sw::GameObject* button = groundcarbutton.get();
    if (button && !button->activeInHierarchy()) button->setActive(true);
}

void JetToRobotConversionTriger::onTriggerExit(sw::Collider& other) {
    // Leaving one of two overlapping zones hides the button only until the next stay call for the
    // other.
    if (!isLandingZone(other)) return;
    slowDown();
    if (sw::GameObject* button = groundcarbutton.get()) button->setActive(false);
}

} // namespace steelwing
