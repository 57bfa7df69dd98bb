#pragma once
// A charging station of a route. The player's vehicle waits inside until the station's meter is
// full; the station then holds it (its body turns kinematic) for the charge, a little over 4.7 s
// seen from the station's own camera: the station's mesh gives way to its charging effect (its
// first child) and the charging bar fills in 101 steps of 0.01 s, at the end of which the fuel
// gauge is full again. The ground camera comes back 2.5 s after the bar's first step. The station
// then rests for 15 s (its trigger volume and mesh off) before it charges again.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/physics/rigidbody.h"
#include "engine/sequence.h"
#include "engine/ui/image.h"

namespace steelwing {

class ChargingHandler : public sw::Component {
public:
    sw::Handle<sw::Image> filler;         // the meter, as at a door
    sw::Handle<sw::Image> chargingFiller; // the charging bar
    sw::Handle<sw::GameObject> animCamera;

    static constexpr float meshGoesAfter = 0.7f;
    static constexpr float holdAfterBarStarts = 4.0f;
    static constexpr float barStepSeconds = 0.01f;
    static constexpr float barStep = 0.01f;
    static constexpr float cameraReturnsAfter = 2.5f;
    static constexpr float restSeconds = 15.0f;

    void onTriggerEnter(sw::Collider& other) override;
    void onTriggerStay(sw::Collider& other) override;
    void onTriggerExit(sw::Collider& other) override;

    SW_COMPONENT(ChargingHandler, SW_FIELD(filler), SW_FIELD(chargingFiller), SW_FIELD(animCamera))

private:
    sw::Sequence charge(sw::Handle<sw::Rigidbody> body);
    // One step of the charging bar; each step starts the next until the bar is full.
    sw::Sequence fillBarStep();
    sw::Sequence rest();

    void setStationShown(bool shown) const;
    void setTriggerEnabled(bool enabled) const;
    void setEffectShown(bool shown) const;
    void clearBar() const;
    static void setGroundCamera(bool active);
};

} // namespace steelwing
