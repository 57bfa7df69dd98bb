/*
 * Carries the game's sounds to SDL's audio thread. At the end of a frame the snapshot becomes a
 * plan of samples, volumes and pitches, which goes to voices_; SDL calls fill on its own thread to
 * render from the latest plan. The two threads meet in VoiceMixer, under its lock, while bank_ and
 * runtime_ stay with the game's side and block_ with the callback. Without a device voices_ stays
 * null and attach follows no run.
 */
#include "frontend/sound/sound_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace sw::frontend {
namespace {

constexpr int channels = 2;
constexpr Uint16 blockFrames = 1024; // about 21 ms at 48 kHz

} // namespace

SoundMixer::SoundMixer() { open(); }

SoundMixer::~SoundMixer() {
    detach();
    if (device_ == 0) return;
    // Closing the device ends the callback before the voices_ and block_ it uses are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundMixer::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(std::string("sound: no audio (") + SDL_GetError() + "); the game goes on without sound");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = outputRate;
    want.format = AUDIO_S16SYS;
    want.channels = channels;
    want.samples = blockFrames;
    want.callback = &SoundMixer::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device needs.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::info(std::string("sound: no audio device (") + SDL_GetError() + "); the game goes on without sound");
        // Balances the init here, because the destructor returns early when device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    voices_ = std::make_unique<VoiceMixer>(have.freq);
    block_.assign(channels * VoiceMixer::maxBlockFrames, 0);
    Log::info("sound: playing through SDL's " + driver_ + " driver");
    // SDL opens a device paused, so voices_ and block_ are ready before fill first runs; it uses
    // them unchecked.
    SDL_PauseAudioDevice(device_, 0);
}

void SoundMixer::fill(void* mixer, uint8_t* stream, int bytes) {
    auto* self = static_cast<SoundMixer*>(mixer);
    // A frame is two 16-bit samples, so 4096 bytes make 1024 frames.
    const auto frames = static_cast<std::size_t>(bytes) / (channels * sizeof(int16_t));
    // The stream has no promised alignment for int16_t: mix into our own block and copy.
    std::vector<int16_t>& block = self->block_;
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t now = std::min(frames - done, VoiceMixer::maxBlockFrames);
        self->voices_->render(block.data(), now);
        std::memcpy(stream + done * channels * sizeof(int16_t), block.data(), now * channels * sizeof(int16_t));
        done += now;
    }
}

void SoundMixer::attach(Runtime& runtime) {
    // Leaves the earlier run first, even when there is no device to follow the new one with.
    detach();
    if (!hasDevice()) return;
    runtime_ = &runtime;
    runtime.audio().setListener(this);
    prepareScene();
}

void SoundMixer::detach() {
    // Another listener may have taken our place since, and that one is left alone.
    if (runtime_ && runtime_->audio().listener() == this) runtime_->audio().setListener(nullptr);
    detached();
}

void SoundMixer::detached() {
    runtime_ = nullptr;
    preparedScene_ = nullptr;
    if (voices_) voices_->handOver({}); // what was sounding fades out
}

void SoundMixer::prepareScene() {
    Scene& scene = runtime_->scenes().activeScene();
    // Called every frame, so an unchanged scene has to cost no more than this comparison.
    if (&scene == preparedScene_) return;
    preparedScene_ = &scene;
    bank_.prepare(scene.assets());
}

void SoundMixer::frameEnded(const AudioSnapshot& snapshot) {
    if (!runtime_ || !voices_) return;
    prepareScene();
    MixPlan plan;
    plan.voices.reserve(snapshot.sounds.size());
    for (const SoundingClip& sound : snapshot.sounds) {
        std::shared_ptr<const ClipSamples> samples = bank_.samplesFor(sound.clip);
        if (!samples) continue;
        // A negative pitch plays forwards at the same speed, -1.5 as 1.5, which keeps the plan's
        // pitch at 0 or more.
        plan.voices.push_back({sound.serial, std::move(samples), sound.volume, std::fabs(sound.pitch), sound.loop,
                               sound.paused});
    }
    voices_->handOver(std::move(plan));
}

} // namespace sw::frontend
