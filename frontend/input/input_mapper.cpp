/*
 * Translates SDL events into button presses, slider and joystick drags, back presses and axis
 * values. Widget input is applied inside handle, while movement keys, sticks and camera motion are
 * stored there and reach the game's axes in beginFrame, which belongs before each game frame.
 * Pointer, keyboard and pad all end in pressButton and releaseButton, so a control behaves alike
 * whichever device works it. Held and hovered widgets are kept as handles and checked for null
 * when read back. A recorder, if set, hears of a button or slider action when the widget's own
 * call returned true.
 */
#include "frontend/input/input_mapper.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "frontend/input/input_recorder.h"
#include "frontend/input/widget_lookup.h"
#include "kits/joystick/joystick.h"

namespace sw::frontend {
namespace {

// Stick travel below this share of the full range reads as zero, so a stick that rests slightly
// off centre does not move anything.
constexpr float stickDeadZone = 0.15f;
constexpr float triggerPulled = 0.5f;
// A camera drag of this many pixels in one frame is a full deflection of the camera axes.
constexpr float dragPixelsForFullTurn = 40.0f;

// The raw range is -32768 to 32767, so the lowest value lands just past -1 and is clamped. Values
// beyond the dead zone are not rescaled: raw 4000 is 0.12 and becomes 0, raw 8000 stays 0.24.
float stickValue(Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    return std::fabs(v) < stickDeadZone ? 0.0f : v;
}

// Buttons with hold bindings are pressed and released; the others are tapped.
bool isHoldControl(const Button& button) { return !button.onPress.empty() || !button.onRelease.empty(); }

std::string pathOf(const Component& c) { return c.gameObject().path(); }

} // namespace

InputMapper::InputMapper(Runtime& runtime) : runtime_(runtime) {
    // A failure is logged and the mapper carries on, as mouse and keyboard do not depend on this
    // subsystem.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::info(std::string("no gamepad support: ") + SDL_GetError());
}

InputMapper::~InputMapper() {
    // The pads are closed while the controller subsystem is still running.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputMapper::setScreen(int widthPx, int heightPx, int windowWidth, int windowHeight) {
    widthPx_ = widthPx;
    heightPx_ = heightPx;
    // Drawable pixels per window unit: 2560 pixels across a window of 1280 units give 2, so a
    // pointer at x 100 lands on pixel 200. A window size of zero falls back to 1 and avoids the
    // division.
    scaleX_ = windowWidth > 0 ? static_cast<float>(widthPx) / static_cast<float>(windowWidth) : 1.0f;
    scaleY_ = windowHeight > 0 ? static_cast<float>(heightPx) / static_cast<float>(windowHeight) : 1.0f;
}

Vec2 InputMapper::toScreen(int x, int y) const {
    return {static_cast<float>(x) * scaleX_, static_cast<float>(y) * scaleY_};
}

WindowCommand InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        if (recorder_) recorder_->quit();
        return WindowCommand::quit;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return WindowCommand::resized;
        return WindowCommand::none;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) pointerDown(toScreen(e.button.x, e.button.y));
        return WindowCommand::none;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) pointerUp(toScreen(e.button.x, e.button.y));
        return WindowCommand::none;
    case SDL_MOUSEMOTION:
        // The relative motion takes the same scale as the position, so a camera drag is measured
        // in drawable pixels too.
        pointerMove(toScreen(e.motion.x, e.motion.y),
                    {static_cast<float>(e.motion.xrel) * scaleX_, static_cast<float>(e.motion.yrel) * scaleY_});
        return WindowCommand::none;
    case SDL_KEYDOWN:
        if (e.key.repeat) return WindowCommand::none; // a held key is one press
        // F11 and F1 return before keyDown, so a control that names one of them is not worked by
        // it.
        if (e.key.keysym.sym == SDLK_F11) return WindowCommand::toggleFullscreen;
        if (e.key.keysym.sym == SDLK_F1) return WindowCommand::toggleOverlay;
        keyDown(e.key.keysym.sym);
        return WindowCommand::none;
    case SDL_KEYUP:
        keyUp(e.key.keysym.sym);
        return WindowCommand::none;
    case SDL_CONTROLLERDEVICEADDED:
        openPad(e.cdevice.which);
        return WindowCommand::none;
    case SDL_CONTROLLERDEVICEREMOVED:
        closePad(e.cdevice.which);
        return WindowCommand::none;
    case SDL_CONTROLLERAXISMOTION:
        padAxis(e.caxis);
        return WindowCommand::none;
    case SDL_CONTROLLERBUTTONDOWN: {
        const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
        // B goes through back, which first looks for a control named B and otherwise presses the
        // game's back key.
        if (button == SDL_CONTROLLER_BUTTON_B) back("B", true);
        else controlDown(padButtonName(button), true);
        return WindowCommand::none;
    }
    case SDL_CONTROLLERBUTTONUP:
        // B needs no special case here: back stores the control it pressed under the same name.
        controlUp(padButtonName(static_cast<SDL_GameControllerButton>(e.cbutton.button)));
        return WindowCommand::none;
    default: return WindowCommand::none;
    }
}

// --- Pointer

void InputMapper::pointerDown(Vec2 point) {
    GameObject* hit = widgetAt(point, widthPx_, heightPx_);
    // A press starts from a clean state and then becomes either a camera drag or a hold on one
    // widget.
    held_ = {};
    cameraDrag_ = false;
    if (!hit) {
        cameraDrag_ = true; // a drag on the world turns the camera
        return;
    }
    held_ = hit;
    // Joystick and slider follow the point from the press itself, so a touch without any motion
    // already moves them.
    if (hit->getComponent<kits::Joystick>()) dragJoystick(*hit, point);
    else if (Slider* slider = hit->getComponent<Slider>()) dragSlider(*slider, point);
    else if (Button* button = hit->getComponent<Button>()) pressButton(*button);
}

void InputMapper::pointerMove(Vec2 point, Vec2 delta) {
    GameObject* now = widgetAt(point, widthPx_, heightPx_);
    // Hover is followed during a drag as well, because releaseButton picks the button's look from
    // hovered_.
    moveHover(hovered_.get(), now);
    hovered_ = now;
    if (cameraDrag_) {
        // Several motion events can arrive between two frames: they add up here until
        // applyStickAxes uses the sum.
        cameraMotion_ = cameraMotion_ + delta;
        return;
    }
    GameObject* held = held_.get();
    if (!held) return;
    if (held->getComponent<kits::Joystick>()) dragJoystick(*held, point);
    else if (Slider* slider = held->getComponent<Slider>()) dragSlider(*slider, point);
}

void InputMapper::pointerUp(Vec2 point) {
    cameraDrag_ = false;
    GameObject* held = held_.get();
    held_ = {};
    if (!held) return;
    // A joystick is released wherever the pointer is lifted, even far outside its pad.
    if (held->getComponent<kits::Joystick>()) {
        releaseJoystick(*held);
        return;
    }
    // The lift counts as a tap if the pointer is still over the widget it pressed. A held slider
    // needs nothing here, since its value was set during the drag.
    if (Button* button = held->getComponent<Button>())
        releaseButton(*button, widgetAt(point, widthPx_, heightPx_) == held);
}

void InputMapper::pressButton(Button& button) {
    setPressed(button, true, hovered_ == &button.gameObject());
    // A button without hold bindings just looks pressed for now: its click waits for
    // releaseButton.
    if (!isHoldControl(button)) return;
    if (button.press() && recorder_) recorder_->press(pathOf(button));
}

void InputMapper::releaseButton(Button& button, bool tapped) {
    setPressed(button, false, hovered_ == &button.gameObject());
    // A button with both hold and click bindings gets its release first and its click second, and
    // the recorder hears of them in that order.
    if (isHoldControl(button) && button.release() && recorder_) recorder_->release(pathOf(button));
    // A finger lifted off the button is no tap, as on a touch screen.
    if (tapped && !button.onClick.empty()) tapButton(button);
}

void InputMapper::tapButton(Button& button) {
    if (button.click() && recorder_) recorder_->click(pathOf(button));
}

void InputMapper::dragSlider(Slider& slider, Vec2 point) {
    const float value = sliderValueAt(slider, point, widthPx_, heightPx_);
    if (value == slider.value()) return;
    // The value is read back from the slider after the drag, so the recorder gets what the slider
    // holds and not what the pointer asked for.
    if (slider.drag(value) && recorder_) recorder_->slider(pathOf(slider), slider.value());
}

void InputMapper::dragJoystick(GameObject& stick, Vec2 point) {
    auto* joystick = stick.getComponent<kits::Joystick>();
    if (!joystick) return;
    const Vec2 deflection = joystickDeflectionAt(stick, point, widthPx_, heightPx_);
    // Motion that leaves the deflection as it was makes no calls and no records.
    if (deflection.x == joystick->horizontal && deflection.y == joystick->vertical) return;
    const std::string path = stick.path();
    // Each axis is compared and sent on its own: going from (0, 0) to (0.5, 0) calls and records
    // setHorizontal alone.
    if (deflection.x != joystick->horizontal) {
        joystick->setHorizontal(deflection.x);
        if (recorder_) recorder_->call(path, "Joystick", "setHorizontal", Value{deflection.x});
    }
    if (deflection.y != joystick->vertical) {
        joystick->setVertical(deflection.y);
        if (recorder_) recorder_->call(path, "Joystick", "setVertical", Value{deflection.y});
    }
}

void InputMapper::releaseJoystick(GameObject& stick) {
    auto* joystick = stick.getComponent<kits::Joystick>();
    if (!joystick) return;
    joystick->release();
    if (recorder_) recorder_->call(stick.path(), "Joystick", "release", Value{});
}

// --- Keys and pad buttons

std::string InputMapper::keyName(SDL_Keycode key) {
    // These names are matched as exact text against a button's keyboardKey. The listed keys need
    // their own spelling because SDL's differs, such as "Left Shift" or "Return"; letters and
    // arrows take SDL's names, such as "A" and "Left".
    switch (key) {
    case SDLK_SPACE: return "Space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Enter";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_TAB: return "Tab";
    case SDLK_LSHIFT: return "LeftShift";
    case SDLK_RSHIFT: return "RightShift";
    case SDLK_LCTRL: return "LeftCtrl";
    case SDLK_RCTRL: return "RightCtrl";
    default: break;
    }
    const char* name = SDL_GetKeyName(key);
    return name ? name : "";
}

std::string InputMapper::padButtonName(SDL_GameControllerButton button) {
    // Buttons outside this list give an empty name, which controlDown ignores.
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "A";
    case SDL_CONTROLLER_BUTTON_B: return "B";
    case SDL_CONTROLLER_BUTTON_X: return "X";
    case SDL_CONTROLLER_BUTTON_Y: return "Y";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RightShoulder";
    case SDL_CONTROLLER_BUTTON_START: return "Start";
    case SDL_CONTROLLER_BUTTON_BACK: return "Back";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "DPadRight";
    default: return "";
    }
}

// The movement keys drive the axes and also work a control that names them (the car's pedals on
// the arrows), as a finger would hold it.
void InputMapper::keyDown(SDL_Keycode key) {
    // Each direction has its own flag, so holding left and right together gives 1 - 1 = 0, and
    // letting go of one leaves the other in force.
    switch (key) {
    case SDLK_a:
    case SDLK_LEFT: keyLeft_ = 1; break;
    case SDLK_d:
    case SDLK_RIGHT: keyRight_ = 1; break;
    case SDLK_w:
    case SDLK_UP: keyUp_ = 1; break;
    case SDLK_s:
    case SDLK_DOWN: keyDown_ = 1; break;
    // Escape returns early because back does its own search for a control: going on to controlDown
    // would press that control twice.
    case SDLK_ESCAPE:
        back("Escape", false);
        return;
    default: break;
    }
    controlDown(keyName(key), false);
}

void InputMapper::keyUp(SDL_Keycode key) {
    switch (key) {
    case SDLK_a:
    case SDLK_LEFT: keyLeft_ = 0; break;
    case SDLK_d:
    case SDLK_RIGHT: keyRight_ = 0; break;
    case SDLK_w:
    case SDLK_UP: keyUp_ = 0; break;
    case SDLK_s:
    case SDLK_DOWN: keyDown_ = 0; break;
    default: break;
    }
    controlUp(keyName(key));
}

// Back closes what is open: a dialog's back button when one names the key, else the game's back key.
void InputMapper::back(const std::string& name, bool pad) {
    if (Button* button = controlFor(name, pad)) {
        // Remembered under the key's name so that the key-up, through controlUp, releases this
        // button.
        heldControls_[name] = &button->gameObject();
        pressButton(*button);
        return;
    }
    runtime_.input().pressBack();
    if (recorder_) recorder_->back();
}

void InputMapper::controlDown(const std::string& name, bool pad) {
    // An empty name must stop here, or it would match any button that has no key set.
    if (name.empty()) return;
    Button* button = controlFor(name, pad);
    if (!button) return;
    heldControls_[name] = &button->gameObject();
    pressButton(*button);
}

void InputMapper::controlUp(const std::string& name) {
    // The release goes to the button found at key-down and does not search again, so it still
    // reaches that button if another control would now answer to the name.
    auto it = heldControls_.find(name);
    if (it == heldControls_.end()) return;
    GameObject* object = it->second.get();
    heldControls_.erase(it);
    // If the object or its button is gone by now, the release is dropped. A key has no position to
    // slide off, so its release counts as a tap.
    if (Button* button = object ? object->getComponent<Button>() : nullptr) releaseButton(*button, true);
}

// --- Gamepads

void InputMapper::openPad(int deviceIndex) {
    // SDL names a newly added device by index but a removed one by instance id, so the id is
    // looked up here and used as the key of pads_.
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::error(std::string("gamepad: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts how often a controller is opened: closing the second opening balances the count
    // and leaves the first in use.
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
    // A stick already held when the pad is opened sends no motion until it moves: read it now.
    for (auto axis : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX,
                      SDL_CONTROLLER_AXIS_RIGHTY}) {
        // padAxis reads the axis and the value, so the other fields of this made-up event can stay
        // zero.
        SDL_ControllerAxisEvent motion{};
        motion.axis = static_cast<Uint8>(axis);
        motion.value = SDL_GameControllerGetAxis(pad, axis);
        padAxis(motion);
    }
    const char* name = SDL_GameControllerName(pad);
    Log::info(std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

void InputMapper::closePad(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    // A removed pad sends no motion back to centre, so without this reset the last deflection
    // would go on driving the axes.
    leftStick_ = rightStick_ = {};
    Log::info("gamepad disconnected");
}

void InputMapper::padAxis(const SDL_ControllerAxisEvent& e) {
    const float v = stickValue(e.value);
    switch (e.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: leftStick_.x = v; break;
    case SDL_CONTROLLER_AXIS_LEFTY: leftStick_.y = -v; break; // the stick's up is the game's forward
    case SDL_CONTROLLER_AXIS_RIGHTX: rightStick_.x = v; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: rightStick_.y = -v; break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: {
        const bool left = e.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        bool& state = left ? leftTrigger_ : rightTrigger_;
        // A trigger acts like a button and matters when it crosses the threshold: readings of 0.4,
        // 0.6, 0.8 and 0.3 give one press at 0.6 and one release at 0.3.
        const bool pulled = v > triggerPulled;
        if (pulled == state) break;
        state = pulled;
        const std::string name = left ? "LeftTrigger" : "RightTrigger";
        if (pulled) controlDown(name, true);
        else controlUp(name);
        break;
    }
    default: break;
    }
}

// --- Axes

void InputMapper::setAxis(const std::string& name, float value) {
    auto it = written_.find(name);
    // An unchanged value is neither written nor recorded, which also keeps a recording down to the
    // changes.
    if (it != written_.end() && it->second == value) return;
    written_[name] = value;
    runtime_.input().setAxis(name, value);
    if (recorder_) recorder_->axis(name, value);
}

void InputMapper::applyStickAxes() {
    // The larger size wins and a tie goes to the keys: keys 1 with stick -0.4 give 1, keys 0 with
    // stick -0.4 give -0.4.
    const auto strongest = [](float keys, float stick) { return std::fabs(stick) > std::fabs(keys) ? stick : keys; };
    setAxis("Horizontal", strongest(static_cast<float>(keyRight_ - keyLeft_), leftStick_.x));
    setAxis("Vertical", strongest(static_cast<float>(keyUp_ - keyDown_), leftStick_.y));
    Vec2 camera = rightStick_;
    // When the last frame moved the camera, this also runs with the drag already over, so motion
    // gathered just before the release still counts.
    if (cameraDrag_ || cameraAxesSet_) {
        // The drag is added to the right stick, with y turned round because screen y grows
        // downwards: 20 pixels right and 10 down add (0.5, -0.25).
        camera = camera + Vec2{cameraMotion_.x, -cameraMotion_.y} * (1.0f / dragPixelsForFullTurn);
        // Cleared once used, so a pointer held still stops turning the camera.
        cameraMotion_ = {};
    }
    cameraAxesSet_ = camera.x != 0.0f || camera.y != 0.0f;
    setAxis("Horizontal_Touch", std::clamp(camera.x, -1.0f, 1.0f));
    setAxis("Vertical_Touch", std::clamp(camera.y, -1.0f, 1.0f));
}

void InputMapper::beginFrame() {
    // Only the values that change are written, so a script driving the same axes in the window
    // is not overruled every frame.
    if (written_.empty()) {
        // The first frame takes the axes' present values as already written, so an axis that rests
        // at the value the devices give is left alone.
        for (const char* name : {"Horizontal", "Vertical", "Horizontal_Touch", "Vertical_Touch"})
            written_[name] = runtime_.input().axis(name);
    }
    applyStickAxes();
}

} // namespace sw::frontend
