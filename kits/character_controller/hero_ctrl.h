#pragma once
// The character controller: moves, animates and flies a walking character from the joystick axes.
//
// Every physics step it reads `h` and `v` from the axes "Horizontal" and "Vertical" (so a value
// written in between holds until the next step) and moves the character relative to its camera's
// heading.
//
// Flight: while the fly input `doFly` is true, a character on the ground takes off (unless
// `isNotFlying` holds it down or `canFly` is off) and one in the air lands (unless `isFlying`
// holds it up). Each change raises the flag that holds the new state, so an input that stays
// true does not undo it at the next step; whoever wants the next press to count lowers the flag.
// The combat input `doCombat` acts on its rising edge: each press draws or holsters `weapon`.
//
// The game adds its own hooks to the controller (flight requests that report when they have taken
// effect, carrying a person, a target lock). They are declared here so that game code can call
// them on any HeroCtrl, and the game's controller on the character implements them; a HeroCtrl
// without them cannot be placed in a scene.
#include <memory>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/physics/rigidbody.h"
#include "kits/kept_component.h"
#include "kits/kept_value.h"

namespace kits {

class HeroCamera;

class HeroCtrl : public sw::Component {
public:
    enum class BaseState { Base, Climb, Swim, Fly, Combat, PhysX };

    // The animator controller sets the character switches between.
    struct AnimControllers {
        std::shared_ptr<sw::AnimatorController> baseC, climb, swim, fly, baseCWithPersonInHand, flyWithPersonInHand;
        SW_STRUCT(AnimControllers, SW_FIELD(baseC), SW_FIELD(climb), SW_FIELD(swim), SW_FIELD(fly),
                  SW_FIELD(baseCWithPersonInHand), SW_FIELD(flyWithPersonInHand))
    };

    using FlyingStopped = void();
    // Raised by the game's flight hooks once a flight request has taken effect.
    static inline sw::Event<FlyingStopped> RobotFlyingStopped;

    BaseState baseState = BaseState::Base;
    sw::Handle<sw::Animator> a;
    float h = 0.0f;
    float v = 0.0f;
    bool doCombat = false;
    bool doFly = false;
    AnimControllers animCtrl;
    bool isFlying = false;    // holds the character in the air
    bool isNotFlying = false; // holds the character on the ground
    bool isPersonInHand = false;
    sw::Handle<sw::Transform> player;
    sw::Handle<sw::GameObject> closestTarget;
    float healthOfEnemy = 0.0f;
    bool isTargetLocked = false;

    // Tuning, set by the scene.
    float walkSpeed = 4.0f;            // metres per second at full deflection
    float flySpeed = 8.0f;
    float turnSpeed = 540.0f;          // degrees per second
    float flyDrag = 2.0f;              // body drag while flying
    float takeOffSpeed = 3.0f;         // upward speed given at take-off
    bool canFly = true;                // false: the fly input does not take off
    sw::Handle<sw::GameObject> weapon; // drawn and holstered by the combat input
    bool weaponDrawn = false;

    bool isFlyingState() const { return baseState == BaseState::Fly; }

    // The game's hooks (see above).
    virtual bool PlayerState() = 0;
    virtual void StartFlying() = 0;
    virtual void StopFlying() = 0;
    virtual void PickUpPerson() = 0;
    virtual void SetPickUpAnimValue(bool value) = 0;
    virtual void ChangeAnimator() = 0;
    virtual void GotoNormalMode() = 0;
    virtual void AutoAim() = 0;

    void onEnabled() override;
    void onStarted() override;
    void onPhysicsStep() override;

    SW_COMPONENT(HeroCtrl, SW_FIELD(baseState), SW_FIELD(a), SW_FIELD(h), SW_FIELD(v), SW_FIELD(doCombat),
                 SW_FIELD(doFly), SW_FIELD(animCtrl), SW_FIELD(isFlying), SW_FIELD(isNotFlying),
                 SW_FIELD(isPersonInHand), SW_FIELD(player), SW_FIELD(closestTarget), SW_FIELD(healthOfEnemy),
                 SW_FIELD(isTargetLocked), SW_FIELD(walkSpeed), SW_FIELD(flySpeed), SW_FIELD(turnSpeed),
                 SW_FIELD(flyDrag), SW_FIELD(takeOffSpeed), SW_FIELD(canFly), SW_FIELD(weapon),
                 SW_FIELD(weaponDrawn))

protected:
    // Called on take-off (true) and landing (false): the game shows or hides the jet flames.
    virtual void setFlyParticles(bool) {}

private:
    struct StickAndHeading {
        float h = 0.0f, v = 0.0f, heading = 0.0f;
    };
    // Relative to the camera's heading; the direction's length is the deflection, at most 1.
    struct StickMove {
        sw::Vec3 direction{};
        float amount = 0.0f;
    };
    static StickMove stickMove(const StickAndHeading& in);

    void readInputs();
    void applyFlyInput();
    void takeOff();
    void land();
    void toggleWeapon();
    void move();
    void updateAnimator(float speed);

    HeroCamera* camera();
    sw::Rigidbody* rigidbody() { return body_.get(gameObject()); }

    bool lastCombat_ = false;
    // The character's body and camera, asked for every step.
    KeptComponent<sw::Rigidbody> body_;
    KeptComponent<HeroCamera> camera_;
    float baseDrag_ = 0.0f;
    bool baseDragKnown_ = false;
    // The move the stick asks for, kept for the stick and the camera heading it came from (to the
    // bit): the heading moves only with the touch pad, the stick often rests.
    KeptValue<StickAndHeading, StickMove> stickMove_;
    // The animator parameters set every step, with where the animator keeps them.
    sw::Animator::FloatParameter speedParameter_{"Speed"};
    sw::Animator::BoolParameter flyParameter_{"Fly"};
    sw::Animator::BoolParameter armedParameter_{"Armed"};
};

} // namespace kits
