#pragma once
// The demo's player: the Horizontal axis moves its body along x, and the boost button multiplies
// its speed while held.
#include "engine/component.h"
#include "engine/ui/text.h"

namespace sw::demo {

class DemoPlayer final : public Component {
public:
    float speed = 4.0f; // units per second at full axis
    float boostFactor = 2.0f;
    Handle<Text> speedText;

    // Bound to the boost button's press (true) and release (false).
    void setBoost(bool on);

    void onStarted() override;
    void onPhysicsStep() override;

    SW_COMPONENT(DemoPlayer, SW_FIELD(speed), SW_FIELD(boostFactor), SW_FIELD(speedText), SW_OP(setBoost))

private:
    float currentSpeed() const { return boosting_ ? speed * boostFactor : speed; }
    void showSpeed();

    bool boosting_ = false;
};

} // namespace sw::demo
