#pragma once
// The flight follow camera: each late frame step it moves toward a point behind and above
// `target` and looks at it. `offset` is (distance behind, height as a fraction of that distance,
// follow sharpness per second; 0 snaps).
#include "engine/component.h"

namespace kits {

class FlightCamera : public sw::Component {
public:
    sw::Handle<sw::GameObject> target;
    sw::Vec3 offset{12.0f, 0.3f, 5.0f};

    // Where the camera heads for now; the target's position when there is none.
    sw::Vec3 desiredPosition() const;

    void onLateFrame() override;

    SW_COMPONENT(FlightCamera, SW_FIELD(target), SW_FIELD(offset))
};

} // namespace kits
