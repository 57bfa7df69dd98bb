#pragma once
// On the jet: in the levels with landing zones, the landing button is offered only while the jet is
// inside a zone (a collider tagged "conversion"); inside a zone, and on leaving it, the jet slows to
// its landing speed, which also ends a boost.
#include "engine/component.h"

namespace kits {
class FlightSystem;
}

namespace steelwing {

class JetToRobotConversionTriger : public sw::Component {
public:
    static constexpr float landingSpeed = 5.0f;
    static constexpr const char* landingZoneTag = "conversion";

    sw::Handle<kits::FlightSystem> flightControlHandler;
    sw::Handle<sw::GameObject> groundcarbutton; // the HUD's landing button

    // The levels whose scenery has landing zones.
    static bool hasLandingZones(int level);

    void onTriggerStay(sw::Collider& other) override;
    void onTriggerExit(sw::Collider& other) override;

    SW_COMPONENT(JetToRobotConversionTriger, SW_FIELD(flightControlHandler), SW_FIELD(groundcarbutton))

private:
    bool isLandingZone(const sw::Collider& other) const;
    void slowDown();
};

} // namespace steelwing
