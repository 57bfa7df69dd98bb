#pragma once
// The bike's follow camera: each late frame step it eases toward a point `distance` behind and
// `height` above `target` and looks at it. startFollowing() puts it there at once (used when the
// camera comes up with a new target).
#include "engine/component.h"

namespace kits {

class BikeCamera : public sw::Component {
public:
    sw::Handle<sw::Transform> target;
    float distance = 6.0f;
    float height = 2.5f;
    float sharpness = 6.0f; // per second; 0 snaps every frame

    void startFollowing();
    sw::Vec3 desiredPosition() const;

    void onLateFrame() override;

    SW_COMPONENT(BikeCamera, SW_FIELD(target), SW_FIELD(distance), SW_FIELD(height), SW_FIELD(sharpness),
                 SW_OP(startFollowing))

private:
    void follow(float blend);
};

} // namespace kits
