/*
 * Holds axis values and a back key press delayed to the next frame, which components read through
 * the current Runtime.
 */
#include "engine/input.h"

#include <algorithm>

#include "engine/runtime.h"

namespace sw {

float InputState::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void InputState::setAxis(const std::string& name, float value) { axes_[name] = std::clamp(value, -1.0f, 1.0f); }

// Several presses between two calls merge into one, visible only after the second.
void InputState::beginFrame() {
    backThisFrame_ = backNextFrame_;
    backNextFrame_ = false;
}

float Input::getAxis(std::string_view name) { return Runtime::current().input().axis(name); }
bool Input::backKeyDown() { return Runtime::current().input().backKeyDown(); }

} // namespace sw
