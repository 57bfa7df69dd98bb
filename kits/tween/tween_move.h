#pragma once
// A tween that moves an object's world position in a straight line to a point over a time, then
// calls its completion. Start one with TweenMove::moveTo; a second moveTo on the same object
// replaces the first (whose completion is then never called). The tween runs in game time and
// pauses while its object is inactive; a destroyed object's tween never completes.
#include <functional>

#include "engine/component.h"

namespace kits {

class TweenMove : public sw::Component {
public:
    // Starts moving `object` to `to` over `seconds` (0 or less: in the next frame step).
    static TweenMove* moveTo(sw::GameObject& object, sw::Vec3 to, float seconds,
                             std::function<void()> onComplete = {});

    sw::Vec3 from{};
    sw::Vec3 to{};
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool running = false;

    void onFrame() override;

    SW_COMPONENT(TweenMove, SW_FIELD(from), SW_FIELD(to), SW_FIELD(duration), SW_FIELD(elapsed),
                 SW_FIELD(running))

private:
    std::function<void()> onComplete_;
};

} // namespace kits
