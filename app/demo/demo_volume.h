#pragma once
// The demo's volume slider: the volume is kept in the save and shown on the fill bar. Sits on the
// slider's object.
#include "engine/component.h"
#include "engine/ui/image.h"

namespace sw::demo {

class DemoVolume final : public Component {
public:
    Handle<Image> fill;

    // Bound to the slider's change: stores and shows the new volume.
    void volumeChanged(float volume);
    // Puts the slider and the bar where the last run left them.
    void onStarted() override;

    SW_COMPONENT(DemoVolume, SW_FIELD(fill), SW_OP(volumeChanged))

private:
    void show(float volume);
};

} // namespace sw::demo
