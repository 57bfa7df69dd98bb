#pragma once
// The attack on the civilians that opens a dual level, in two stages.
//
// First stage, when the component is enabled: the real criminals go and their stand-ins come up
// with the cut-scene camera; at delayTime - 2.5 the first stand-in civilian is shot ("GotShot"),
// 1 s later the first two stand-in criminals run off ("run", along their paths), and 1.5 s after
// that the stand-ins and the camera go, the first pick-up point and the real civilian come up, and
// ShowLevelObjective is raised.
//
// Second stage, called by the scene: ShowCriminals fades to black and back, and at the top of the
// fade tells the gameplay controller where the robot is put at the next pick-up
// (SetPickUpPosition, the second pick-up point); the second civilian and the real criminals come
// up. ShowPickingPosition brings up the second pick-up point.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/sequence.h"
#include "engine/transform.h"
#include "engine/ui/image.h"

namespace steelwing {

class TriosLevelHandler : public sw::Component {
public:
    using ShowObjective = void();
    static inline sw::Event<ShowObjective> ShowLevelObjective;
    using ExitPickingPosition = void();
    static inline sw::Event<ExitPickingPosition> OnExitPickingPosition;
    using PickingUpPosition = void(sw::Transform* pickPoint);
    static inline sw::Event<PickingUpPosition> SetPickUpPosition;

    static constexpr float shotBeforeEnd = 2.5f; // the shot comes this long before delayTime
    static constexpr float runAfterShot = 1.0f;
    static constexpr float endAfterRun = 1.5f;
    static constexpr float fadeHold = 0.5f;
    static constexpr float blackHold = 1.0f;
    static constexpr float fadedIn = 0.9f;
    static constexpr float fadedOut = 0.01f;

    sw::Handle<sw::GameObject> cutSceneCam;
    sw::Handle<sw::GameObject> dummyCriminals;
    sw::Handle<sw::GameObject> dummyCivilians;
    sw::Handle<sw::GameObject> pickingPosition1;
    sw::Handle<sw::GameObject> realCivilian;
    sw::Handle<sw::GameObject> realCriminals;
    sw::Handle<sw::GameObject> pickingPosition2;
    sw::Handle<sw::GameObject> realCivilian2;
    float delayTime = 0.0f;
    float fadeAmount = 0.0f;
    float fadeDelay = 0.0f;
    sw::Handle<sw::Image> blackImage;
    sw::Color temp{0, 0, 0, 0};

    void onEnabled() override;

    void ShowCriminals();
    void ShowPickingPosition();

    SW_COMPONENT(TriosLevelHandler, SW_FIELD(cutSceneCam), SW_FIELD(dummyCriminals), SW_FIELD(dummyCivilians),
                 SW_FIELD(pickingPosition1), SW_FIELD(realCivilian), SW_FIELD(realCriminals),
                 SW_FIELD(pickingPosition2), SW_FIELD(realCivilian2), SW_FIELD(delayTime), SW_FIELD(fadeAmount),
                 SW_FIELD(fadeDelay), SW_FIELD(blackImage), SW_FIELD(temp), SW_OP(ShowCriminals),
                 SW_OP(ShowPickingPosition))

private:
    sw::Sequence attack();
    sw::Sequence fade();
    void setFadeAlpha(float alpha);
    float fadeStep() const;
};

} // namespace steelwing
