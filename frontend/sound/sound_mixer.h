#pragma once
// The game's sound: opens an SDL audio device (the audio subsystem only, never video) and plays
// what the run's audio sources do - play, stop, pause, loop, volume, pitch, mute, one-shots and
// the global volume - from the clips' synthesized samples. It follows the sources at the end of
// every frame and never changes the game, so a run is the same heard or headless.
//
// With no sound device (none on the machine, or a driver that cannot open) it says so once in the
// log and stays silent; the game goes on.
//
//   sw::frontend::SoundMixer mixer;   // once, at start-up
//   mixer.attach(runtime);            // the run's sources are heard from its next frame
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "frontend/sound/clip_bank.h"
#include "frontend/sound/voice_mixer.h"

namespace sw {
class Runtime;
class Scene;
} // namespace sw

namespace sw::frontend {

class SoundMixer final : public AudioListener {
public:
    static constexpr int outputRate = 48000;

    SoundMixer();
    ~SoundMixer() override;
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Follows `runtime` from now on (one run at a time; attaching again moves to the new run).
    // Renders the loaded scene's clips at once, and each later scene's when it loads.
    void attach(Runtime& runtime);
    void detach();

    bool hasDevice() const { return device_ != 0; }
    // The driver SDL opened ("disk", "pulseaudio", ...), or empty without a device.
    const std::string& driver() const { return driver_; }

    // --- AudioListener
    void frameEnded(const AudioSnapshot& snapshot) override;
    void detached() override;

private:
    static void fill(void* mixer, uint8_t* stream, int bytes);
    void open();
    void prepareScene();

    uint32_t device_ = 0;
    std::string driver_;
    std::unique_ptr<VoiceMixer> voices_;
    std::vector<int16_t> block_; // the audio thread's, sized when the device opens
    ClipBank bank_;
    Runtime* runtime_ = nullptr; // cleared when the run detaches us
    const Scene* preparedScene_ = nullptr;
};

} // namespace sw::frontend
