#pragma once
// The progress bar of a loading screen: the image on the same object fills from empty to full in
// steps of 0.01, one step per 0.01 s and never more than one a frame, and stops at the first step
// that brings it to full. It shows no real progress, only that something is happening.
//
// The bar empties whenever its object comes up or goes down. It fills once per component life,
// from the moment the component starts: a bar hidden and shown again stays empty.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/sequence.h"

namespace sw {
class Image;
}

namespace steelwing {

class LoadingFillerHandler : public sw::Component {
public:
    static constexpr float stepTime = 0.01f;
    static constexpr float stepFill = 0.01f;

    sw::Handle<sw::Image> fillerImage; // taken from the same object when the component starts

    void onEnabled() override;
    void onStarted() override;
    void onDisabled() override;

    SW_COMPONENT(LoadingFillerHandler, SW_FIELD(fillerImage))

private:
    void empty();
    sw::Sequence fill();
};

} // namespace steelwing
