#pragma once
// The robot's character controller: the kit's controller with the game's hooks.
//
// Flight requests. The controller takes off or lands on a press of its fly input; StartFlying()
// and StopFlying() press it (invert it, and invert it back 0.1 s later) until the controller's
// state has changed, then raise RobotFlyingStopped, once per request. A request made while
// another is still waiting replaces it: the earlier one ends without a report, so two requests
// never fight over the fly input.
//
// Also: carrying a rescued person (pick-up only from the walking controller set) and a target
// lock on the nearest enemy.
#include "engine/sequence.h"
#include "kits/character_controller/hero_ctrl.h"

namespace steelwing {

class HeroControllerExtension;

class RobotHeroCtrl : public kits::HeroCtrl {
public:
    static constexpr float flyPulseSeconds = 0.1f;

    bool PlayerState() override;
    void StartFlying() override;
    void StopFlying() override;
    void PickUpPerson() override;
    void SetPickUpAnimValue(bool value) override;
    void ChangeAnimator() override;
    void GotoNormalMode() override;
    void AutoAim() override;

    // A flight request is still pressing the fly input.
    bool flightRequestPending() const { return flightRequest_.running(); }

    void onDisabled() override;

    SW_COMPONENT(RobotHeroCtrl, SW_BASE(kits::HeroCtrl), SW_OP(StartFlying), SW_OP(StopFlying), SW_OP(PickUpPerson),
                 SW_OP(GotoNormalMode), SW_OP(AutoAim))

protected:
    void setFlyParticles(bool on) override;

private:
    HeroControllerExtension* extension() const;
    void setCameraLimits(int minY, int maxY);
    // Steps of a start or stop request; each press re-enters them 0.1 s later.
    void startFlyingStep();
    void stopFlyingStep();
    void pressFlyInput(bool towardFlight);
    sw::Sequence releaseFlyInput(bool towardFlight);
    void cancelFlightRequest();

    sw::SequenceHandle flightRequest_;
    bool flyInputPressed_ = false; // the fly input is inverted and waits to be inverted back
};

} // namespace steelwing
