/*
 * Finds the widget under a point or the button that answers to a key, and sets how buttons look
 * under pointer and press. The lookups lay out the current runtime's scenes for a screen size, so
 * a point has to be in the same pixels as the size passed with it. controlFor takes no point and
 * uses the runtime's own screen size.
 */
#include "frontend/input/widget_lookup.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_layout.h"
#include "kits/joystick/joystick.h"

namespace sw::frontend {
namespace {

Vec2 screenOf(int widthPx, int heightPx) { return {static_cast<float>(widthPx), static_cast<float>(heightPx)}; }

// The joystick is drawn as an image, which the hit test sees as a panel: the stick is the panel
// itself or the object above it that carries the joystick.
GameObject* joystickAt(GameObject* blocker) {
    // A joystick that is inactive or disabled is passed over and the search goes on upwards.
    for (GameObject* o = blocker; o; o = o->parent())
        if (auto* stick = o->getComponent<kits::Joystick>(); stick && stick->isActiveAndEnabled()) return o;
    return nullptr;
}

void showState(Button& button, ButtonState state) {
    // Hovering does not replace the pressed look, but leaving the button does, since normal is let
    // through.
    if (button.state != ButtonState::pressed || state == ButtonState::normal) button.state = state;
}

} // namespace

GameObject* widgetAt(Vec2 point, int widthPx, int heightPx) {
    const HitResult hit = hitTest(Runtime::current().scenes(), screenOf(widthPx, heightPx), point);
    if (Button* button = hit.button.get()) return &button->gameObject();
    if (Slider* slider = hit.slider.get()) return &slider->gameObject();
    // A blocker that belongs to no joystick gives null, the same as empty space.
    return joystickAt(hit.blocker.get());
}

float sliderValueAt(const Slider& slider, Vec2 point, int widthPx, int heightPx) {
    const auto rect = layoutRect(slider.gameObject(), screenOf(widthPx, heightPx));
    // Without a rectangle the slider's present value comes back, which the caller sees as no
    // change.
    return rect ? Slider::valueAt(point, *rect) : slider.value();
}

Vec2 joystickDeflectionAt(const GameObject& stick, Vec2 point, int widthPx, int heightPx) {
    const auto rect = layoutRect(stick, screenOf(widthPx, heightPx));
    if (!rect || rect->width <= 0.0f || rect->height <= 0.0f) return {};
    // From the pad's centre to its edge is a full deflection; screen y grows downwards.
    Vec2 d{(point.x - (rect->x + rect->width * 0.5f)) / (rect->width * 0.5f),
           ((rect->y + rect->height * 0.5f) - point.y) / (rect->height * 0.5f)};
    // Corners are pulled back to the unit circle: on a 200 by 200 pad, the top right corner gives
    // (1, 1), length 1.41, and becomes about (0.71, 0.71).
    const float length = std::hypot(d.x, d.y);
    if (length > 1.0f) d = d * (1.0f / length);
    return d;
}

Button* controlFor(const std::string& name, bool pad) {
    Runtime& runtime = Runtime::current();
    const Vec2 screen = screenOf(runtime.screenWidth(), runtime.screenHeight());
    const std::vector<UiElement> layout = layoutScreen(runtime.scenes(), screen);
    // The search runs from the end of the layout, so of several usable buttons with the same key
    // the last one is chosen.
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        GameObject* object = it->object.get();
        Button* button = object ? object->getComponent<Button>() : nullptr;
        if (!button || (pad ? button->gamepadButton : button->keyboardKey) != name) continue;
        // A button that cannot be tapped now does not end the search: another with the same key
        // may still answer.
        if (!button->whyNotTappable().empty()) continue;
        // A key works a control a finger could reach: not one under an open dialog.
        const Vec2 centre{it->rect.x + it->rect.width * 0.5f, it->rect.y + it->rect.height * 0.5f};
        if (hitTest(layout, centre).button.get() == button) return button;
    }
    return nullptr;
}

void moveHover(GameObject* before, GameObject* now) {
    // Moving within one widget leaves its look alone.
    if (before == now) return;
    if (Button* old = before ? before->getComponent<Button>() : nullptr) showState(*old, ButtonState::normal);
    if (Button* hovered = now ? now->getComponent<Button>() : nullptr) showState(*hovered, ButtonState::highlighted);
}

void setPressed(Button& button, bool pressed, bool hovered) {
    // This sets the state directly, so a released button can go from pressed to highlighted, which
    // showState would refuse.
    button.state = pressed ? ButtonState::pressed : (hovered ? ButtonState::highlighted : ButtonState::normal);
}

} // namespace sw::frontend
