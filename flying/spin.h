#pragma once
// Turns its object about one of its own axes at a steady rate of game time while enabled, as the
// wheels of a traffic car do; switching the component off holds the object where it is.
#include "engine/component.h"
#include "engine/math.h"

namespace steelwing {

class Spin : public sw::Component {
public:
    sw::Vec3 axis{1.0f, 0.0f, 0.0f};
    float degreesPerSecond = 360.0f;

    void onFrame() override;

    SW_COMPONENT(Spin, SW_FIELD(axis), SW_FIELD(degreesPerSecond))
};

} // namespace steelwing
