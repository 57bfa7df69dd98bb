#pragma once
// The tutorial level. It teaches, in order: walking with the joystick to a marked point, the touch
// pad that turns the camera, and flying to a second point, with a fade to black (which puts the
// robot back at the start) before the first two lessons.
//
//   start           game music on; opening fade; then the walking lesson (text 0)
//   first point     joystick released and hidden; second fade; then the touch-pad lesson:
//                   text 1 and the touch hints for 6 s, then text 2 and the fly button
//   fly, 1st press  text 3 with the fly pointer; 6 s later text 4 and the joystick; 6 s later
//                   text 5 with the minimap data and the second point
//   second point    joystick released and hidden; text 6 and the fly button again
//   fly, 2nd press  4 s later LevelCompleteHandler; 1 s later the tutorial switches itself off
//
// The gameplay controller hears DisableJoyStick at each point (it zeroes the robot's input) and
// LevelCompleteHandler at the end.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/sequence.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace steelwing {

class TutorialHandler : public sw::Component {
public:
    using JoyStickManager = void();
    static inline sw::Event<JoyStickManager> DisableJoyStick;
    using LevelComplete = void();
    static inline sw::Event<LevelComplete> LevelCompleteHandler;

    static constexpr float fadeHold = 0.5f;      // before, at the top of and after a fade
    static constexpr float fadedIn = 0.9f;       // fading in stops above this alpha
    static constexpr float fadedOut = 0.01f;     // fading out stops below this alpha
    static constexpr float lessonSeconds = 6.0f; // each hint of the touch-pad and fly lessons
    static constexpr float endDelay = 4.0f;      // from the last press to LevelCompleteHandler
    static constexpr float switchOffDelay = 1.0f;

    std::vector<std::string> tutorialTexts;             // lessons 0..6
    sw::Handle<sw::GameObject> joyStickButton;          // carries the joystick
    sw::Handle<sw::GameObject> FlyButton;
    std::vector<sw::Handle<sw::GameObject>> touchDetails;
    sw::Handle<sw::Text> tutorialTextField;
    sw::Handle<sw::GameObject> tutorialHeading;
    sw::Handle<sw::Transform> StartPosition;
    sw::Handle<sw::Image> blackImage;
    sw::Color temp{0, 0, 0, 0};                         // the fade's colour; alpha is its level
    float fadeDelay = 0.0f;
    float fadeAmount = 0.0f;
    sw::Handle<sw::Transform> myPlayer;
    sw::Handle<sw::GameObject> pointerToFly;
    sw::Handle<sw::GameObject> playerPoint;             // marker of the first point
    sw::Handle<sw::GameObject> mapData;
    sw::Handle<sw::GameObject> secondPosition;
    bool isFlying = false;                              // the fly button has been pressed once

    void onStarted() override;

    void JoyStickTutorial(bool check);
    void ResetPosition();
    void JoyStickTutorialEnd();
    void FinalPointReached();
    void FlyButtonClicked();

    SW_COMPONENT(TutorialHandler, SW_FIELD(tutorialTexts), SW_FIELD(joyStickButton), SW_FIELD(FlyButton),
                 SW_FIELD(touchDetails), SW_FIELD(tutorialTextField), SW_FIELD(tutorialHeading),
                 SW_FIELD(StartPosition), SW_FIELD(blackImage), SW_FIELD(temp), SW_FIELD(fadeDelay),
                 SW_FIELD(fadeAmount), SW_FIELD(myPlayer), SW_FIELD(pointerToFly), SW_FIELD(playerPoint),
                 SW_FIELD(mapData), SW_FIELD(secondPosition), SW_FIELD(isFlying), SW_OP(JoyStickTutorial),
                 SW_OP(ResetPosition), SW_OP(JoyStickTutorialEnd), SW_OP(FinalPointReached),
                 SW_OP(FlyButtonClicked))

private:
    enum class AfterFade { walkingLesson, touchPadLesson };

    sw::Sequence fade(AfterFade next);
    sw::Sequence touchPadLesson();
    sw::Sequence flyLesson();
    sw::Sequence endTutorial();
    // One fade step: the image's colour with its alpha moved by `delta`.
    void stepFade(float delta);
    float fadeStep() const;
    void showText(std::size_t index);
    void releaseJoystick();
};

} // namespace steelwing
