#pragma once
// The demo's pause: the back key freezes game time and shows the paused banner; the back key
// again resumes. Real time goes on meanwhile, so a script can still act on a paused game.
#include "engine/component.h"

namespace sw::demo {

class DemoPause final : public Component {
public:
    Handle<GameObject> banner;

    void onFrame() override;

    SW_COMPONENT(DemoPause, SW_FIELD(banner))

private:
    bool paused_ = false;
};

} // namespace sw::demo
