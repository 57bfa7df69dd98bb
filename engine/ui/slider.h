#pragma once
// A slider with a value in 0..1; moving it runs its change bindings with the new value.
#include <string>
#include <vector>

#include "engine/binding.h"
#include "engine/component.h"

namespace sw {

class Slider final : public Component {
public:
    bool interactable = true;
    std::vector<ValueBinding> onValueChanged;

    float value() const { return value_; }
    // Sets the value (clamped) without running the bindings, as code does.
    void setValue(float value);
    // Why a drag would not reach the slider now, or empty when it would.
    std::string whyNotDraggable() const;
    // A player's drag: sets the value and runs the bindings when it changed. Returns false (and
    // does nothing) while the slider is inactive, disabled or not interactable.
    bool drag(float value);

    SW_COMPONENT(Slider, SW_FIELD(interactable), SW_PROPERTY(value, setValue), SW_FIELD(onValueChanged))

private:
    float value_ = 0.0f;
};

} // namespace sw
