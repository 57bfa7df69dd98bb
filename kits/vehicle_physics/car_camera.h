#pragma once
// The car's follow camera: each late frame step it eases toward a point `distance` behind and
// `height` above the player's car (`playerCar`) and looks at it.
#include "engine/component.h"
#include "kits/vehicle_physics/car_controller.h"

namespace kits {

class CarCamera : public sw::Component {
public:
    sw::Handle<CarController> playerCar;
    float distance = 7.0f;
    float height = 2.5f;
    float sharpness = 5.0f; // per second; 0 snaps every frame

    sw::Vec3 desiredPosition() const;

    void onLateFrame() override;

    SW_COMPONENT(CarCamera, SW_FIELD(playerCar), SW_FIELD(distance), SW_FIELD(height), SW_FIELD(sharpness))
};

} // namespace kits
