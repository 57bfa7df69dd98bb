#pragma once
// A slider with a value in 0..1; moving it runs its change bindings with the new value. It is
// drawn in its object's rect, left (0) to right (1): the track, the filled part up to the value,
// and a square handle at the value.
#include <string>
#include <vector>

#include "engine/binding.h"
#include "engine/component.h"
#include "engine/ui/ui_layout.h"

namespace sw {

class Slider final : public Component {
public:
    bool interactable = true;
    std::vector<ValueBinding> onValueChanged;
    Color trackColor{0.2f, 0.22f, 0.27f, 1.0f};
    Color fillColor{0.3f, 0.65f, 0.95f, 1.0f};
    Color handleColor{0.95f, 0.95f, 0.97f, 1.0f};

    float value() const { return value_; }
    // Sets the value (clamped) without running the bindings, as code does.
    void setValue(float value);
    // Why a drag would not reach the slider now, or empty when it would.
    std::string whyNotDraggable() const;
    // A player's drag: sets the value and runs the bindings when it changed. Returns false (and
    // does nothing) while the slider is inactive, disabled or not interactable.
    bool drag(float value);
    // The value a finger at `point` means on a slider drawn in `rect` (clamped to 0..1).
    static float valueAt(Vec2 point, const ScreenRect& rect);

    SW_COMPONENT(Slider, SW_FIELD(interactable), SW_PROPERTY(value, setValue), SW_FIELD(onValueChanged),
                 SW_FIELD(trackColor), SW_FIELD(fillColor), SW_FIELD(handleColor))

private:
    float value_ = 0.0f;
};

} // namespace sw
