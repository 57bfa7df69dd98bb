#include "frontend/input/widget_lookup.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"

namespace sw::frontend {

GameObject* widgetAt(Vec2, int, int) { return nullptr; }
float sliderValueAt(const Slider& slider, Vec2, int, int) { return slider.value(); }
Vec2 joystickDeflectionAt(const GameObject&, Vec2, int, int) { return {}; }
Button* controlFor(const std::string&, bool) { return nullptr; }
void setHovered(GameObject*) {}
void setPressed(Button&, bool) {}

} // namespace sw::frontend
