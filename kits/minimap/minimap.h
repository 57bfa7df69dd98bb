#pragma once
// The minimap's camera: each late frame step it hovers `height` metres above `target`, looking
// straight down, turned with the target's heading when `rotateWithTarget` is set. show() and
// hide() bring up and take down its `panel` on the HUD.
#include "engine/component.h"
#include "engine/math.h"
#include "kits/kept_placement.h"

namespace kits {

class Minimap : public sw::Component {
public:
    sw::Handle<sw::Transform> target;
    sw::Handle<sw::GameObject> panel;
    float height = 60.0f;
    bool rotateWithTarget = true;
    bool isShown = true;

    void show();
    void hide();

    void onLateFrame() override;

    SW_COMPONENT(Minimap, SW_FIELD(target), SW_FIELD(panel), SW_FIELD(height), SW_FIELD(rotateWithTarget),
                 SW_FIELD(isShown), SW_OP(show), SW_OP(hide))

private:
    void setShown(bool shown);
    sw::Quat lookingDown(const sw::Transform& t);

    // The last rotation looking down and what it was worked out from: the target's rotation
    // (read as a heading, then turned back into a rotation) changes far less often than the
    // minimap is placed.
    struct LastLook {
        bool known = false;
        bool turned = false; // rotateWithTarget
        sw::Quat targetRotation;
        sw::Quat rotation;
    };
    LastLook lastLook_;
    KeptPlacement placement_;
};

} // namespace kits
