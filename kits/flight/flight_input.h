#pragma once
// The player's controls of a flight system on the same object: the axes "Horizontal" (turn) and
// "Vertical" (pitch) steer it, once per frame.
//
// It also keeps the forward speed that the garage's choice sets: each frame, when the saved
// integer under `bikeSelectedKey` is 1 the speed becomes `bikeSpeed`, otherwise when the one
// under `carSelectedKey` is 1 it becomes `carSpeed`, otherwise it is left alone. An empty key
// turns its check off.
#include <string>

#include "engine/component.h"

namespace kits {

class FlightInput : public sw::Component {
public:
    std::string bikeSelectedKey = "BikeSelected";
    std::string carSelectedKey = "CarSelected";
    float bikeSpeed = 5.0f;
    float carSpeed = 15.0f;

    void onFrame() override;

    SW_COMPONENT(FlightInput, SW_FIELD(bikeSelectedKey), SW_FIELD(carSelectedKey), SW_FIELD(bikeSpeed),
                 SW_FIELD(carSpeed))

private:
    bool selected(const std::string& key) const;
};

} // namespace kits
