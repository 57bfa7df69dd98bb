#pragma once
// A HUD marker for one tracked enemy (`go`). While the enemy is in view the on-screen marker sits
// over it; otherwise the edge marker is pinned 10 px inside the nearest screen edge, pointing the
// player towards it. The two markers are this component's own copies of the scene's templates,
// made under `ParentLocation` when it starts and removed with it.
//
// Screen coordinates are pixels from the bottom-left corner, as `CC` projects them. Markers show
// only while `checkIndicatorActivate` holds, and none shows once the enemy is gone or inactive.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"

namespace steelwing {

class enemyNaviagtorScript : public sw::Component {
public:
    static constexpr float edgeMargin = 10.0f;

    sw::Handle<sw::Image> OnScreenSprite;  // template; replaced by this component's copy at start
    sw::Handle<sw::Image> OffScreenSprite; // template; replaced likewise
    sw::Handle<sw::GameObject> go;         // the tracked enemy
    sw::Handle<sw::Transform> ParentLocation;
    sw::Handle<sw::Camera> CC;
    bool checkIndicatorActivate = true;

    void onStarted() override;
    void onFrame() override;
    void onDisabled() override;
    void onDestroyed() override;

    void PlaceIndicators();
    // Pins the edge marker for a projection (x, y) at depth z (negative: behind the camera).
    void PlaceOffscreen(float x, float y, float z);

    void ActivateIndicators();
    void DeActivateIndicators();
    // Shows or hides the two markers' images; their objects stay as they are.
    void SetNaviagtiojnON();
    void SetNaviagtiojnOff();

    SW_COMPONENT(enemyNaviagtorScript, SW_FIELD(OnScreenSprite), SW_FIELD(OffScreenSprite), SW_FIELD(go),
                 SW_FIELD(ParentLocation), SW_FIELD(CC), SW_FIELD(checkIndicatorActivate), SW_OP(ActivateIndicators),
                 SW_OP(DeActivateIndicators), SW_OP(SetNaviagtiojnON), SW_OP(SetNaviagtiojnOff))

private:
    sw::Handle<sw::Image> copyUnderParent(const sw::Handle<sw::Image>& markerTemplate, const char* field);
    void setMarkersActive(bool onScreen, bool offScreen);
    void setImagesEnabled(bool enabled);
    static float pinToEdge(float coordinate, float extent);

    bool reportedNoCamera_ = false;
};

} // namespace steelwing
