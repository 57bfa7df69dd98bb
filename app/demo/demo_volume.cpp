/*
 * Carries one volume between the save, the slider on the same object and a fill bar.
 */
#include "app/demo/demo_volume.h"

#include "engine/runtime.h"
#include "engine/save_store.h"
#include "engine/ui/slider.h"

namespace sw::demo {

SW_REGISTER_COMPONENT(DemoVolume)

namespace {
// Shared by reading and writing; another name would lose volumes already saved.
constexpr const char* volumeKey = "demoVolume";
}

void DemoVolume::volumeChanged(float volume) {
    Runtime::current().saves().setFloat(volumeKey, volume);
    show(volume);
}

void DemoVolume::onStarted() {
    Slider* slider = getComponent<Slider>();
    // With nothing saved the slider's own value stands, or 1 without a slider.
    const float volume = Runtime::current().saves().getFloat(volumeKey, slider ? slider->value() : 1.0f);
    // setValue, not drag: restoring the value is no change of the player's.
    if (slider) slider->setValue(volume);
    show(volume);
}

void DemoVolume::show(float volume) {
    if (Image* bar = fill.get()) bar->setFillAmount(volume);
}

} // namespace sw::demo
