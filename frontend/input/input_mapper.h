#pragma once
// Turns the window's devices into what the game already reads: taps, holds and drags on the
// widgets under the pointer, the named axes, the back key, and the HUD controls' own keys and
// gamepad buttons. Every action goes through the same entry points an input script uses
// (Button::click/press/release, Slider::drag, InputState axes), so a recorded session replays
// headless to the same end.
#include <SDL.h>

#include <map>
#include <string>

#include "engine/handle.h"
#include "engine/math.h"

namespace sw {
class Button;
class GameObject;
class Runtime;
class Slider;
} // namespace sw

namespace sw::frontend {

class InputRecorder;

// Window-level commands the mapper does not hand to the game.
enum class WindowCommand { none, quit, toggleFullscreen, toggleOverlay, resized };

class InputMapper {
public:
    explicit InputMapper(Runtime& runtime);
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    // The drawable's size in pixels: pointer positions are scaled from window units to it.
    void setScreen(int widthPx, int heightPx, int windowWidth, int windowHeight);

    // One event from the window. Game input is applied at once (events are polled between frames).
    WindowCommand handle(const SDL_Event& event);
    // Before each game frame: the held keys' and sticks' axes, the camera drag's motion.
    void beginFrame();

    // Names the mapper uses for keys and gamepad buttons (shown as hints, listed in the controls).
    static std::string keyName(SDL_Keycode key);
    static std::string padButtonName(SDL_GameControllerButton button);

private:
    struct Drag;
    void pointerDown(Vec2 point);
    void pointerMove(Vec2 point, Vec2 delta);
    void pointerUp(Vec2 point);
    void keyDown(SDL_Keycode key);
    void keyUp(SDL_Keycode key);
    void back(const std::string& name, bool pad);
    void controlDown(const std::string& name, bool pad);
    void controlUp(const std::string& name);
    void padAxis(const SDL_ControllerAxisEvent& event);
    void openPad(int deviceIndex);
    void closePad(SDL_JoystickID id);
    void setAxis(const std::string& name, float value);
    void applyStickAxes();
    void tapButton(Button& button);
    void pressButton(Button& button);
    void releaseButton(Button& button, bool tapped);
    void dragSlider(Slider& slider, Vec2 point);
    void dragJoystick(GameObject& stick, Vec2 point);
    void releaseJoystick(GameObject& stick);
    Vec2 toScreen(int x, int y) const;

    Runtime& runtime_;
    InputRecorder* recorder_ = nullptr;
    int widthPx_ = 1280;
    int heightPx_ = 720;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;

    // What the pointer holds: a button, a slider, the joystick, or a camera drag.
    Handle<GameObject> held_;
    Handle<GameObject> hovered_;
    bool cameraDrag_ = false;
    Vec2 cameraMotion_{};
    bool cameraAxesSet_ = false;

    // HUD controls held down by a key or a pad button, by control name.
    std::map<std::string, Handle<GameObject>> heldControls_;
    // Movement keys and sticks.
    int keyLeft_ = 0, keyRight_ = 0, keyUp_ = 0, keyDown_ = 0;
    Vec2 leftStick_{};
    Vec2 rightStick_{};
    bool leftTrigger_ = false;
    bool rightTrigger_ = false;
    std::map<std::string, float> written_; // the last value written to each axis
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

} // namespace sw::frontend
