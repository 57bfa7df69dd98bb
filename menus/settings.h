#pragma once
// The main menu's settings dialog: the music and effects sliders, a rate button and back. The
// sliders show the sound service's volumes when the dialog starts; moving one hands the new value
// to the sound service, which applies and saves it. Back reloads "GamePlay", which opens on the
// main menu again.
#include "engine/component.h"
#include "engine/ui/slider.h"

namespace steelwing {

class settings : public sw::Component {
public:
    // Scene references: sliders 0..1.
    sw::Handle<sw::Slider> musicSlider;
    sw::Handle<sw::Slider> soundSlider;

    void onStarted() override;

    // Pass the slider's value on to the sound service (no click sound).
    void MusicSliderValueChanged();
    void SoundSliderValueChanged();
    // The scene's sliders report their new value with each move; the value passed on is read
    // from the slider itself, so what is saved is always what the slider shows.
    void MusicSliderValueChanged(float) { MusicSliderValueChanged(); }
    void SoundSliderValueChanged(float) { SoundSliderValueChanged(); }

    // Records that the player has rated: the rate-us prompt never comes up again.
    void RateUsClicked();
    void BackButtonClicked();

    SW_COMPONENT(settings, SW_FIELD(musicSlider), SW_FIELD(soundSlider),
                 ::sw::describeOp("MusicSliderValueChanged",
                                  static_cast<void (settings::*)(float)>(&settings::MusicSliderValueChanged)),
                 ::sw::describeOp("SoundSliderValueChanged",
                                  static_cast<void (settings::*)(float)>(&settings::SoundSliderValueChanged)),
                 SW_OP(RateUsClicked), SW_OP(BackButtonClicked))
};

} // namespace steelwing
