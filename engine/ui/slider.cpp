/*
 * Keeps a slider's value in 0..1, turns a finger's position into such a value, and runs the
 * bindings for drags that change it.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/game_object.h"

namespace sw {

SW_REGISTER_COMPONENT(Slider)

void Slider::setValue(float value) { value_ = std::clamp(value, 0.0f, 1.0f); }

std::string Slider::whyNotDraggable() const {
    if (!gameObject().activeInHierarchy()) return "it is not active in the hierarchy";
    if (!enabled()) return "its Slider is disabled";
    if (!interactable) return "it is not interactable";
    return {};
}

bool Slider::drag(float value) {
    if (!whyNotDraggable().empty()) return false;
    const float before = value_;
    setValue(value);
    // Compared after clamping: a drag to 1.4 from value 1 leaves 1, so no binding runs, yet the
    // drag still returns true.
    if (value_ != before) invokeAll(onValueChanged, value_);
    return true;
}

float Slider::valueAt(Vec2 point, const ScreenRect& rect) {
    if (rect.width <= 0.0f) return 0.0f;
    return std::clamp((point.x - rect.x) / rect.width, 0.0f, 1.0f);
}

} // namespace sw
