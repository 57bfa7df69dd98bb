#include "engine/ui/slider.h"

#include <algorithm>

namespace sw {

SW_REGISTER_COMPONENT(Slider)

void Slider::setValue(float value) { value_ = std::clamp(value, 0.0f, 1.0f); }

void Slider::drag(float value) {
    const float before = value_;
    setValue(value);
    if (value_ != before) invokeAll(onValueChanged, value_);
}

} // namespace sw
