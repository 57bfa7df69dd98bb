#pragma once
// The input mapper's questions about the widgets on screen, answered from the scene's layout:
// what is under a point, what a drag there means for a slider or the joystick, which HUD control
// a key or a pad button works, and the hover and pressed looks.
#include <string>

#include "engine/math.h"

namespace sw {
class Button;
class GameObject;
class Slider;
} // namespace sw

namespace sw::frontend {

// The topmost tappable widget (button, slider, joystick) under `point` (pixels from the top
// left of a screen of widthPx x heightPx), or nullptr when the point is on the world or on a
// panel that blocks it.
GameObject* widgetAt(Vec2 point, int widthPx, int heightPx);
// The slider's value for a pointer at `point`.
float sliderValueAt(const Slider& slider, Vec2 point, int widthPx, int heightPx);
// The joystick's deflection (-1..1 on each axis, up positive) for a pointer at `point`.
Vec2 joystickDeflectionAt(const GameObject& stick, Vec2 point, int widthPx, int heightPx);
// The tappable button whose key (or, with `pad`, gamepad button) is `name`, topmost first.
Button* controlFor(const std::string& name, bool pad);
// The pointer moved from over `before` to over `now` (either may be none): their buttons' looks.
void moveHover(GameObject* before, GameObject* now);
// A button held down looks pressed; let go, it looks highlighted while the pointer is over it.
void setPressed(Button& button, bool pressed, bool hovered);

} // namespace sw::frontend
