#pragma once
// Fades a full-screen loading layer out when its scene starts: every 0.05 s the layer's opacity
// drops by `alphaDecreaseAmount` (its colour otherwise kept) until it is no longer above 0. The
// last step may leave it a little below 0. A layer that starts transparent is left alone.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sequence.h"

namespace sw {
class Image;
}

namespace steelwing {

class LoadingHandler : public sw::Component {
public:
    static constexpr float stepTime = 0.05f;

    sw::Handle<sw::Image> LoadingLayer;
    float alphaDecreaseAmount = 0.0f; // opacity removed per step

    void onStarted() override;

    SW_COMPONENT(LoadingHandler, SW_FIELD(LoadingLayer), SW_FIELD(alphaDecreaseAmount))

private:
    sw::Sequence fadeOut();
};

} // namespace steelwing
